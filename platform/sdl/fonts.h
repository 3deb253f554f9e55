#pragma once

#include <string>

namespace sdl {

// The two faces the game writes with: DejaVu Sans for Latin and Cyrillic,
// Nanum Gothic for Hangul. $PRICKLE_FONT_SANS / $PRICKLE_FONT_KOREAN point
// elsewhere when set.
struct FontFiles {
  std::string sans;
  std::string korean;
};

// False with a message naming the missing file and the Debian package that
// brings it. A file named as coming later (`later_files`) counts as there.
bool FindFonts(FontFiles* fonts, std::string* error);

}  // namespace sdl
