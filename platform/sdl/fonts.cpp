/*
 * Picks a path for each of the two faces, from its environment variable or else a fixed Debian
 * path, and checks only that a file is there, not that it is a font.
 */
#include "platform/sdl/fonts.h"

#include <cstdlib>
#include <filesystem>

#include "platform/sdl/later_files.h"

namespace sdl {

namespace {

struct Face {
  const char* what;
  const char* variable;
  const char* fallback;
  const char* package;
};

constexpr Face kSans{"text", "PRICKLE_FONT_SANS", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                     "fonts-dejavu-core"};
constexpr Face kKorean{"Korean", "PRICKLE_FONT_KOREAN",
                       "/usr/share/fonts/truetype/nanum/NanumGothic.ttf", "fonts-nanum"};

bool Locate(const Face& face, std::string* file, std::string* error) {
  // A variable set to an empty string counts as unset.
  const char* set = std::getenv(face.variable);
  *file = set && *set ? set : face.fallback;
  // With an error code, a path that cannot be examined counts as missing instead of throwing.
  std::error_code ec;
  // A face still to come (the page's Korean font) is opened once it is in.
  if (later_files::StillToCome(*file) || std::filesystem::is_regular_file(*file, ec)) return true;
  *error = std::string("The ") + face.what + " font " + *file +
           " is missing: install the Debian package " + face.package + " (or set $" +
           face.variable + " to a font file)";
  return false;
}

}  // namespace

// Stops at the first face missing, leaving `korean` untouched when `sans` fails.
bool FindFonts(FontFiles* fonts, std::string* error) {
  return Locate(kSans, &fonts->sans, error) && Locate(kKorean, &fonts->korean, error);
}

}  // namespace sdl
