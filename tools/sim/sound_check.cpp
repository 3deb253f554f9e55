// The sound kinds the game's content uses: WAV and Ogg Vorbis.
#include "tools/sim/media_bytes.h"
#include "tools/sim/media_check.h"

namespace sim {

namespace {

using namespace media_bytes;

// final inversion), over a page whose checksum field reads zero.
std::uint32_t OggCrc(std::string_view page, std::size_t crcAt) {
  // The CRC starts at zero and takes each byte from its highest bit down, so the result can be
  // compared directly with the number stored in the page.
  std::uint32_t crc = 0;
  for (std::size_t i = 0; i < page.size(); ++i) {
    // The four checksum bytes count as zero because the stored value was computed before it was
    // written into them; with them included a good page would not match. The cast to unsigned char
    // keeps bytes from 0x80 up from becoming negative.
    const std::uint32_t c = (i >= crcAt && i < crcAt + 4) ? 0 : static_cast<unsigned char>(page[i]);
    crc ^= c << 24;
    // 0u - (crc >> 31) is all ones when the top bit is set and zero otherwise, so the polynomial
    // goes in only when a 1 is shifted out: 0x80000000 becomes 0x04C11DB7, while 0x00000001
    // becomes 0x00000002.
    for (int k = 0; k < 8; ++k) crc = (crc << 1) ^ (0x04C11DB7u & (0u - (crc >> 31)));
  }
  return crc;
}

}  // namespace

// Walks the chunks in file order and returns the first problem as text, or an empty string when a
// sound format chunk is followed by a data chunk with something to play. Chunks after that data
// chunk are not looked at.
std::string WavProblem(std::string_view b) {
  if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE")
    return "not a WAV: it does not start with a RIFF header of the WAVE kind" + LooksLike(b);
  // The size in the header leaves out the tag and the size field, hence the 8. The sum is done in
  // 64 bits because a claim of 0xFFFFFFFF would wrap to 7 in 32 bits and pass the next test.
  const std::uint64_t claimed = std::uint64_t{U32LittleEndian(b, 4)} + 8;
  if (claimed > b.size())
    return "cut short: its header says " + std::to_string(claimed) + " bytes, the file has " +
           std::to_string(b.size());
  // The walk ends where the header says, so bytes after that point are ignored.
  const std::size_t end = static_cast<std::size_t>(claimed);
  std::uint32_t format = 0, blockAlign = 0;
  bool seenFormat = false;
  for (std::size_t at = 12; at < end;) {
    if (end - at < 8)
      return "cut short: a chunk at byte " + std::to_string(at) + " has no whole header";
    const std::string id = Tag(b, at);
    const std::uint32_t size = U32LittleEndian(b, at + 4);
    // The room left is worked out by subtraction, which cannot go below zero after the 8-byte test
    // above, and a huge size cannot overflow it.
    if (size > end - at - 8)
      return "cut short: the chunk '" + id + "' at byte " + std::to_string(at) +
             " runs past the end";
    const std::string_view body = b.substr(at + 8, size);
    if (id == "fmt ") {
      if (size < 16)
        return "its format chunk has " + std::to_string(size) + " bytes, fewer than 16";
      format = U16LittleEndian(body, 0);
      const std::uint32_t channels = U16LittleEndian(body, 2), rate = U32LittleEndian(body, 4);
      blockAlign = U16LittleEndian(body, 12);
      const std::uint32_t bits = U16LittleEndian(body, 14);
      if (channels == 0) return "its format chunk gives 0 channels";
      if (rate == 0) return "its format chunk gives a rate of 0 samples a second";
      if (blockAlign == 0) return "its format chunk gives a block of 0 bytes";
      if (format == 0xFFFE) {  // the extensible form names its encoding further on
        if (size < 40)
          return "its extensible format chunk has " + std::to_string(size) +
                 " bytes, fewer than 40";
        // The real encoding sits at byte 24 of the chunk, so the 40-byte test has to come first.
        // From here on the extensible form is judged like the plain one.
        format = U16LittleEndian(body, 24);
      }
      // The encodings SDL reads: integer, float, A-law, mu-law and two ADPCMs.
      const bool wholeSamples = format == 1 || format == 3 || format == 6 || format == 7;
      if (!wholeSamples && format != 2 && format != 0x11)
        return "its encoding (format " + std::to_string(format) + ") is none the game plays";
      // Formats 2 and 0x11 pass with whatever bit count they give; the others must have a sample
      // width from their own list.
      const bool bitsFit = (format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) ||
                           (format == 3 && (bits == 32 || bits == 64)) ||
                           ((format == 6 || format == 7) && bits == 8) || format == 2 ||
                           format == 0x11;
      if (!bitsFit)
        return "its format chunk gives " + std::to_string(bits) + " bits a sample for format " +
               std::to_string(format);
      // Two channels of 16 bits must give a block of 2 * 16 / 8 = 4 bytes. The ADPCM formats are
      // left out because their blocks pack many samples.
      if (wholeSamples && blockAlign != channels * bits / 8)
        return "its format chunk gives a block of " + std::to_string(blockAlign) + " bytes, not " +
               std::to_string(channels * bits / 8) + " for " + std::to_string(channels) +
               " channels of " + std::to_string(bits) + " bits";
      seenFormat = true;
    } else if (id == "data") {
      if (!seenFormat) return "its data comes before any format chunk";
      if (size < blockAlign) return "its data chunk holds no whole sample: it plays nothing";
      return "";
    }
    // A chunk of 5 bytes takes 8 + 5 + 1 = 14. If the last chunk is odd and lacks its pad byte, at
    // lands one past end and the loop still stops.
    at += 8 + size + (size & 1);  // chunks keep an even length
  }
  return seenFormat ? "it has no data chunk: it holds no sound" : "it has no format chunk";
}

// Goes page by page to the end of the file and returns the first problem, or an empty string. Only
// the first page's packet is inspected for the codec.
std::string OggProblem(std::string_view b) {
  if (!b.starts_with("OggS"))
    return "not an Ogg file: it does not start with 'OggS'" + LooksLike(b);
  std::uint8_t lastFlags = 0;
  for (std::size_t at = 0; at < b.size();) {
    const std::string where = " at byte " + std::to_string(at);
    // The test is turned round so that a tail of under four bytes, such as "Og", passes here and
    // is reported as cut short by the next check.
    if (!std::string_view("OggS").starts_with(b.substr(at, 4)))
      return "no Ogg page starts" + where + " (a damaged file)";
    if (b.size() - at < 27) return "cut short: the page" + where + " has no whole header";
    if (Byte(b, at + 4) != 0)
      return "the page" + where + " is of Ogg version " + std::to_string(Byte(b, at + 4));
    const std::size_t segments = Byte(b, at + 26);
    // The segment table must be known to be there before its bytes are added up.
    if (b.size() - at - 27 < segments)
      return "cut short: the page" + where + " runs past the end of the file";
    std::size_t bodySize = 0;
    for (std::size_t i = 0; i < segments; ++i) bodySize += Byte(b, at + 27 + i);
    // Header, table and body: two segments of 255 and 45 bytes make 27 + 2 + 300 = 329.
    const std::size_t pageSize = 27 + segments + bodySize;
    if (b.size() - at < pageSize)
      return "cut short: the page" + where + " runs past the end of the file";
    const std::string_view page = b.substr(at, pageSize);
    if (OggCrc(page, 22) != U32LittleEndian(page, 22))
      return "the checksum of the page" + where + " is wrong (a damaged file)";
    // Overwritten on each page, so after the loop it holds the flags of the last one.
    lastFlags = Byte(page, 5);
    if (at == 0) {
      if (!(lastFlags & 0x02)) return "its first page does not open a stream";
      const std::string_view packet = page.substr(27 + segments);
      if (packet.starts_with("OpusHead"))
        return "an Ogg Opus stream; the game's sounds are Ogg Vorbis";
      // The 30-byte minimum covers the reads up to byte 29 below.
      if (packet.size() < 30 || !packet.starts_with("\x01vorbis"))
        return "the Ogg stream is not Vorbis (its first packet is no Vorbis header)";
      if (U32LittleEndian(packet, 7) != 0)
        return "its Vorbis header is of a version the game does not read";
      if (Byte(packet, 11) == 0) return "its Vorbis header gives 0 channels";
      if (U32LittleEndian(packet, 12) == 0)
        return "its Vorbis header gives a rate of 0 samples a second";
      if (!(Byte(packet, 29) & 1)) return "its Vorbis header is damaged (no framing bit)";
    }
    at += pageSize;
  }
  if (!(lastFlags & 0x04)) return "cut short: its last page does not close the stream";
  return "";
}

}  // namespace sim
