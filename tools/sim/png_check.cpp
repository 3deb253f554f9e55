// A PNG is its signature, a header chunk and whole chunks up to the end one.
#include "tools/sim/media_bytes.h"
#include "tools/sim/media_check.h"

namespace sim {

namespace {

using namespace media_bytes;

// PNG's checksum (bits least significant first, polynomial 0xEDB88320).
std::uint32_t PngCrc(std::string_view b) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (char c : b) {
    // The cast keeps a byte of 0x80 or more from being sign-extended where char is signed, which
    // would disturb the upper bits of the checksum.
    crc ^= static_cast<unsigned char>(c);
    // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the polynomial is
    // applied only for a set bit, without a branch.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return crc ^ 0xFFFFFFFFu;
}

}  // namespace

// Walks the chunks in file order and returns the first fault met, or "" at an end chunk that
// follows pixel data. The pixels are covered by their checksum alone and are not decompressed
// here.
std::string PngProblem(std::string_view b) {
  static constexpr std::string_view kSignature("\x89PNG\r\n\x1A\n", 8);
  if (!b.starts_with(kSignature)) {
    // The three letters outlive a transfer that rewrites line ends or drops the high bit, so they
    // tell a damaged PNG from another kind of file.
    if (b.size() >= 4 && b.substr(1, 3) == "PNG")
      return "a damaged PNG signature (line ends changed by a text transfer?)";
    return "not a PNG: it does not start with the PNG signature" + LooksLike(b);
  }
  bool seenData = false, seenPalette = false;
  std::uint8_t colourType = 0;
  std::size_t at = kSignature.size();
  for (int index = 0;; ++index) {
    if (at == b.size()) return "cut short: it ends before its end chunk (IEND)";
    // Even an empty chunk takes 12 bytes: length, type and checksum at 4 each. Passing this test
    // also keeps the subtraction of 12 below from wrapping.
    if (b.size() - at < 12)
      return "cut short: a chunk at byte " + std::to_string(at) + " runs past the end of the file";
    const std::uint32_t length = U32BigEndian(b, at);
    const std::string type = Tag(b, at + 4);
    if (length > 0x7FFFFFFFu || b.size() - at - 12 < length)
      return "cut short: the chunk " + type + " at byte " + std::to_string(at) +
             " runs past the end of the file";
    const std::string_view data = b.substr(at + 8, length);
    // The checksum covers the type and the data but not the length field. For a header chunk at
    // byte 8 with 13 bytes of data it covers bytes 12 to 28 and stands at byte 29.
    if (PngCrc(b.substr(at + 4, length + 4)) != U32BigEndian(b, at + 8 + length))
      return "the checksum of the chunk " + type + " at byte " + std::to_string(at) +
             " is wrong (a damaged file)";
    if (index == 0) {
      if (type != "IHDR") return "its first chunk is " + type + ", not the header chunk IHDR";
      if (length != 13) return "its header chunk has " + std::to_string(length) + " bytes, not 13";
      const std::uint32_t width = U32BigEndian(data, 0), height = U32BigEndian(data, 4);
      if (width == 0 || height == 0 || width > 0x7FFFFFFFu || height > 0x7FFFFFFFu)
        return "its header gives the size " + std::to_string(width) + "x" + std::to_string(height) +
               " (both must be more than 0)";
      const int depth = Byte(data, 8);
      colourType = Byte(data, 9);
      const bool depthFits =
          (colourType == 0 &&
           (depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16)) ||
          (colourType == 3 && (depth == 1 || depth == 2 || depth == 4 || depth == 8)) ||
          ((colourType == 2 || colourType == 4 || colourType == 6) && (depth == 8 || depth == 16));
      if (!depthFits)
        return "its header gives colour type " + std::to_string(colourType) + " with " +
               std::to_string(depth) + " bits, which PNG does not have";
      if (Byte(data, 10) != 0 || Byte(data, 11) != 0 || Byte(data, 12) > 1)
        return "its header names a compression, filter or interlace method PNG does not have";
    } else if (type == "IHDR") {
      return "a second header chunk at byte " + std::to_string(at);
    } else if (type == "PLTE") {
      seenPalette = true;
    } else if (type == "IDAT") {
      if (colourType == 3 && !seenPalette)
        return "a palette picture without its palette (PLTE) before the pixels";
      seenData = true;
    } else if (type == "IEND") {
      return seenData ? "" : "it has no pixels (no IDAT chunk)";
    }
    // From the header chunk at byte 8 this gives 8 + 12 + 13 = 33, where the next chunk starts.
    // The length test above keeps it from passing b.size().
    at += 12 + length;
  }
}

}  // namespace sim
