#pragma once

// Reading the fields of binary picture and sound files, for their checks.

#include <cstdint>
#include <string>
#include <string_view>

namespace sim::media_bytes {

inline std::uint32_t U32BigEndian(std::string_view b, std::size_t at) {
  auto byte = [&](std::size_t i) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + i]));
  };
  return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}
inline std::uint32_t U32LittleEndian(std::string_view b, std::size_t at) {
  auto byte = [&](std::size_t i) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + i]));
  };
  return byte(3) << 24 | byte(2) << 16 | byte(1) << 8 | byte(0);
}
inline std::uint32_t U16LittleEndian(std::string_view b, std::size_t at) {
  return static_cast<unsigned char>(b[at + 1]) << 8 | static_cast<unsigned char>(b[at]);
}
inline std::uint8_t Byte(std::string_view b, std::size_t at) {
  return static_cast<unsigned char>(b[at]);
}

// A chunk or page name as it stands in the file, with odd bytes shown as '?'.
inline std::string Tag(std::string_view b, std::size_t at) {
  std::string tag;
  for (std::size_t i = at; i < at + 4 && i < b.size(); ++i)
    tag += (b[i] >= 0x20 && b[i] < 0x7F) ? b[i] : '?';
  return tag;
}

// A text file given a binary file's name is a common slip: say so.
inline std::string LooksLike(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size() &&
         (bytes[i] == ' ' || bytes[i] == '\n' || bytes[i] == '\r' || bytes[i] == '\t'))
    ++i;
  return i < bytes.size() && bytes[i] == '<' ? " (it starts like a text file: an SVG or XML?)" : "";
}

}  // namespace sim::media_bytes
