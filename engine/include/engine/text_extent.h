#pragma once

// How much room a text takes on the screen, reckoned without a font.

#include <string>

namespace engine {

// How much room a text takes on the screen, reckoned without a font (the
// headless engine has none): the advance of each letter of the fonts the back
// ends draw with, DejaVu Sans (Latin, Cyrillic) and Nanum Gothic (Hangul), in
// letter heights, lines broken at spaces as the painter breaks them. Close to
// what is drawn, within a few per cent. Fitted labels and the layout lint
// reckon with it.
struct TextExtent {
  float width = 0;   // the widest line, in letter heights
  float height = 0;  // all lines, in letter heights
  int lines = 0;
};

// `wrapWidth` in letter heights; 0 keeps every line as it is written.
TextExtent MeasureText(const std::string& text, float wrapWidth);

}  // namespace engine
