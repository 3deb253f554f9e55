#include "engine/text_extent.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

namespace {

// A font's line skip over its letter height.
constexpr float kLineHeight = 1.17f;

// Advances of DejaVu Sans from space to '~', in letter heights.
constexpr float kAsciiAdvance[95] = {
    0.318f, 0.401f, 0.460f, 0.838f, 0.636f, 0.950f, 0.780f, 0.275f, 0.390f, 0.390f,  //  !"#$%&'()
    0.500f, 0.838f, 0.318f, 0.361f, 0.318f, 0.337f,                                  // *+,-./
    0.636f, 0.636f, 0.636f, 0.636f, 0.636f, 0.636f, 0.636f, 0.636f, 0.636f, 0.636f,  // 0-9
    0.337f, 0.337f, 0.838f, 0.838f, 0.838f, 0.531f, 1.000f,                          // :;<=>?@
    0.684f, 0.686f, 0.698f, 0.770f, 0.632f, 0.575f, 0.775f, 0.752f, 0.295f, 0.295f,  // A-J
    0.656f, 0.557f, 0.863f, 0.748f, 0.787f, 0.603f, 0.787f, 0.695f, 0.635f, 0.611f,  // K-T
    0.732f, 0.684f, 0.989f, 0.685f, 0.611f, 0.685f,                                  // U-Z
    0.390f, 0.337f, 0.390f, 0.838f, 0.500f, 0.500f,                                  // [\]^_`
    0.613f, 0.635f, 0.550f, 0.635f, 0.615f, 0.352f, 0.635f, 0.634f, 0.278f, 0.278f,  // a-j
    0.579f, 0.278f, 0.974f, 0.634f, 0.612f, 0.635f, 0.635f, 0.411f, 0.521f, 0.392f,  // k-t
    0.634f, 0.592f, 0.818f, 0.592f, 0.592f, 0.525f,                                  // u-z
    0.636f, 0.337f, 0.636f, 0.838f};                                                 // {|}~

float Advance(std::uint32_t code) {
  if (code >= 0x20 && code < 0x7F) return kAsciiAdvance[code - 0x20];
  if (code >= 0xAC00 && code <= 0xD7A3) return 0.92f;  // Hangul syllables
  if (code >= 0x3130 && code <= 0x318F) return 0.92f;  // Hangul letters
  if (code >= 0x0410 && code <= 0x042F) return 0.74f;  // Cyrillic capitals
  // The wide Cyrillic small letters: ж м ш щ ъ ы ю.
  if (code == 0x0436 || code == 0x043C || code == 0x0448 || code == 0x0449 || code == 0x044A ||
      code == 0x044B || code == 0x044E)
    return 0.85f;
  if (code >= 0x0430 && code <= 0x045F) return 0.62f;  // the other Cyrillic small letters
  if (code == 0x0406 || code == 0x0456 || code == 0x0457) return 0.3f;  // І і ї
  if (code == 0x00DF) return 0.63f;                                     // ß
  if (code >= 0x00C0 && code <= 0x00DE) return 0.72f;                   // Ä Ö Ü and kin
  if (code >= 0x00E0 && code <= 0x00FF) return 0.62f;                   // ä ö ü and kin
  if (code == 0x2026) return 1.0f;                                      // …
  return 0.65f;
}

std::vector<std::uint32_t> CodePoints(const std::string& text) {
  std::vector<std::uint32_t> codes;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<std::uint8_t>(text[i]);
    std::size_t length = 1;
    std::uint32_t code = lead;
    if (lead >= 0xF0) {
      length = 4;
      code = lead & 0x07u;
    } else if (lead >= 0xE0) {
      length = 3;
      code = lead & 0x0Fu;
    } else if (lead >= 0xC0) {
      length = 2;
      code = lead & 0x1Fu;
    }
    for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
      code = (code << 6) | (static_cast<std::uint8_t>(text[i + k]) & 0x3Fu);
    codes.push_back(code);
    i += length;
  }
  return codes;
}

}  // namespace

TextExtent MeasureText(const std::string& text, float wrapWidth) {
  TextExtent extent;
  const std::vector<std::uint32_t> codes = CodePoints(text);
  float line = 0, word = 0, spaces = 0;
  auto endLine = [&] {
    extent.width = std::max(extent.width, line);
    ++extent.lines;
    line = 0;
  };
  auto endWord = [&] {
    // A word that does not fit after the last starts the next line.
    if (wrapWidth > 0 && line > 0 && line + spaces + word > wrapWidth) endLine();
    line += (line > 0 ? spaces : 0) + word;
    word = spaces = 0;
  };
  for (const std::uint32_t code : codes) {
    if (code == '\n') {
      endWord();
      endLine();
    } else if (code == ' ') {
      if (word > 0) endWord();
      spaces += Advance(code);
    } else {
      word += Advance(code);
    }
  }
  endWord();
  if (line > 0 || extent.lines == 0) endLine();
  extent.height = static_cast<float>(extent.lines) * kLineHeight;
  return extent;
}

}  // namespace engine
