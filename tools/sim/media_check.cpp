#include "tools/sim/media_check.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "tools/sim/xml_scan.h"

namespace sim {

namespace {

std::uint32_t U32BigEndian(std::string_view b, std::size_t at) {
  auto byte = [&](std::size_t i) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + i]));
  };
  return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}
std::uint32_t U32LittleEndian(std::string_view b, std::size_t at) {
  auto byte = [&](std::size_t i) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + i]));
  };
  return byte(3) << 24 | byte(2) << 16 | byte(1) << 8 | byte(0);
}
std::uint32_t U16LittleEndian(std::string_view b, std::size_t at) {
  return static_cast<unsigned char>(b[at + 1]) << 8 | static_cast<unsigned char>(b[at]);
}
std::uint8_t Byte(std::string_view b, std::size_t at) { return static_cast<unsigned char>(b[at]); }

// A chunk or page name as it stands in the file, with odd bytes shown as '?'.
std::string Tag(std::string_view b, std::size_t at) {
  std::string tag;
  for (std::size_t i = at; i < at + 4 && i < b.size(); ++i)
    tag += (b[i] >= 0x20 && b[i] < 0x7F) ? b[i] : '?';
  return tag;
}

// A text file given a binary file's name is a common slip: say so.
std::string LooksLike(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size() &&
         (bytes[i] == ' ' || bytes[i] == '\n' || bytes[i] == '\r' || bytes[i] == '\t'))
    ++i;
  return i < bytes.size() && bytes[i] == '<' ? " (it starts like a text file: an SVG or XML?)" : "";
}

// PNG's checksum (bits least significant first, polynomial 0xEDB88320).
std::uint32_t PngCrc(std::string_view b) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (char c : b) {
    crc ^= static_cast<unsigned char>(c);
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return crc ^ 0xFFFFFFFFu;
}

// Ogg's checksum (bits most significant first, polynomial 0x04C11DB7, no
// final inversion), over a page whose checksum field reads zero.
std::uint32_t OggCrc(std::string_view page, std::size_t crcAt) {
  std::uint32_t crc = 0;
  for (std::size_t i = 0; i < page.size(); ++i) {
    const std::uint32_t c = (i >= crcAt && i < crcAt + 4) ? 0 : static_cast<unsigned char>(page[i]);
    crc ^= c << 24;
    for (int k = 0; k < 8; ++k) crc = (crc << 1) ^ (0x04C11DB7u & (0u - (crc >> 31)));
  }
  return crc;
}

// ---------------------------------------------------------------- SVG sizes

struct Length {
  double value = 0;
  bool relative = false;  // a percentage, of a size the picture may not have
};

std::string_view Trimmed(std::string_view s) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

// Reads a number at the front of s, moving s past it.
std::optional<double> TakeNumber(std::string_view& s) {
  std::size_t skip = (!s.empty() && s.front() == '+') ? 1 : 0;
  if (skip < s.size() && (s[skip] == 'i' || s[skip] == 'I' || s[skip] == 'n' || s[skip] == 'N'))
    return std::nullopt;  // no inf or nan for a size
  double value = 0;
  const auto [end, ec] = std::from_chars(s.data() + skip, s.data() + s.size(), value);
  if (ec != std::errc() || !std::isfinite(value)) return std::nullopt;
  s.remove_prefix(static_cast<std::size_t>(end - s.data()));
  return value;
}

std::optional<Length> ReadLength(std::string_view text) {
  std::string_view s = Trimmed(text);
  const std::optional<double> value = TakeNumber(s);
  if (!value) return std::nullopt;
  static constexpr std::string_view kUnits[] = {"", "px", "pt", "pc", "mm", "cm", "in", "em", "ex"};
  if (s == "%") return Length{*value, true};
  for (std::string_view unit : kUnits)
    if (s == unit) return Length{*value, false};
  return std::nullopt;
}

// The viewBox's width and height, when it is four numbers.
std::optional<std::pair<double, double>> ReadViewBox(std::string_view text) {
  std::string_view s = text;
  double numbers[4];
  for (int i = 0; i < 4; ++i) {
    while (!s.empty() && (s.front() == ' ' || s.front() == ',' || s.front() == '\t' ||
                          s.front() == '\n' || s.front() == '\r'))
      s.remove_prefix(1);
    const std::optional<double> n = TakeNumber(s);
    if (!n) return std::nullopt;
    numbers[i] = *n;
  }
  if (!Trimmed(s).empty()) return std::nullopt;
  return std::pair{numbers[2], numbers[3]};
}

const std::string* Attribute(const XmlScan& scan, std::string_view name) {
  for (const auto& [key, value] : scan.rootAttributes)
    if (key == name) return &value;
  return nullptr;
}

std::string SizeProblem(const XmlScan& scan) {
  const std::string* width = Attribute(scan, "width");
  const std::string* height = Attribute(scan, "height");
  const std::string* viewBox = Attribute(scan, "viewBox");
  if (viewBox) {
    const auto box = ReadViewBox(*viewBox);
    if (!box) return "viewBox \"" + *viewBox + "\" is not four numbers";
    if (box->first <= 0 || box->second <= 0)
      return "viewBox \"" + *viewBox + "\" has no area (its width and height must be more than 0)";
  }
  if (!viewBox && !width && !height)
    return "no size: it has neither width and height nor a viewBox";
  for (const auto& [name, value] : {std::pair{"width", width}, std::pair{"height", height}}) {
    if (!value) {
      if (!viewBox) return std::string("no size: it has no ") + name + " and no viewBox";
      continue;
    }
    const std::optional<Length> length = ReadLength(*value);
    if (!length) return std::string(name) + " \"" + *value + "\" is not a length";
    if (length->value <= 0) return std::string(name) + " \"" + *value + "\" is not more than 0";
    if (length->relative && !viewBox)
      return std::string(name) + " \"" + *value +
             "\" is a share of a size it has not got (no viewBox)";
  }
  return "";
}

std::string_view Extension(std::string_view fileName) {
  const std::size_t dot = fileName.rfind('.');
  const std::size_t slash = fileName.rfind('/');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return "";
  return fileName.substr(dot + 1);
}

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if ((a[i] | 0x20) != (b[i] | 0x20)) return false;
  return true;
}

}  // namespace

std::string SvgProblem(std::string_view text) {
  const XmlScan scan = ScanXml(text);
  if (!scan.fault.empty())
    return "not well-formed XML: line " + std::to_string(scan.faultLine) + ": " + scan.fault;
  const std::size_t colon = scan.rootName.rfind(':');
  const std::string local =
      colon == std::string::npos ? scan.rootName : scan.rootName.substr(colon + 1);
  if (local != "svg") return "not an SVG: its root element is <" + scan.rootName + ">, not <svg>";
  return SizeProblem(scan);
}

std::string PngProblem(std::string_view b) {
  static constexpr std::string_view kSignature("\x89PNG\r\n\x1A\n", 8);
  if (!b.starts_with(kSignature)) {
    if (b.size() >= 4 && b.substr(1, 3) == "PNG")
      return "a damaged PNG signature (line ends changed by a text transfer?)";
    return "not a PNG: it does not start with the PNG signature" + LooksLike(b);
  }
  bool seenData = false, seenPalette = false;
  std::uint8_t colourType = 0;
  std::size_t at = kSignature.size();
  for (int index = 0;; ++index) {
    if (at == b.size()) return "cut short: it ends before its end chunk (IEND)";
    if (b.size() - at < 12)
      return "cut short: a chunk at byte " + std::to_string(at) + " runs past the end of the file";
    const std::uint32_t length = U32BigEndian(b, at);
    const std::string type = Tag(b, at + 4);
    if (length > 0x7FFFFFFFu || b.size() - at - 12 < length)
      return "cut short: the chunk " + type + " at byte " + std::to_string(at) +
             " runs past the end of the file";
    const std::string_view data = b.substr(at + 8, length);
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
    at += 12 + length;
  }
}

std::string WavProblem(std::string_view b) {
  if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE")
    return "not a WAV: it does not start with a RIFF header of the WAVE kind" + LooksLike(b);
  const std::uint64_t claimed = std::uint64_t{U32LittleEndian(b, 4)} + 8;
  if (claimed > b.size())
    return "cut short: its header says " + std::to_string(claimed) + " bytes, the file has " +
           std::to_string(b.size());
  const std::size_t end = static_cast<std::size_t>(claimed);
  std::uint32_t format = 0, blockAlign = 0;
  bool seenFormat = false;
  for (std::size_t at = 12; at < end;) {
    if (end - at < 8)
      return "cut short: a chunk at byte " + std::to_string(at) + " has no whole header";
    const std::string id = Tag(b, at);
    const std::uint32_t size = U32LittleEndian(b, at + 4);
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
        format = U16LittleEndian(body, 24);
      }
      // The encodings SDL reads: integer, float, A-law, mu-law and two ADPCMs.
      const bool wholeSamples = format == 1 || format == 3 || format == 6 || format == 7;
      if (!wholeSamples && format != 2 && format != 0x11)
        return "its encoding (format " + std::to_string(format) + ") is none the game plays";
      const bool bitsFit = (format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) ||
                           (format == 3 && (bits == 32 || bits == 64)) ||
                           ((format == 6 || format == 7) && bits == 8) || format == 2 ||
                           format == 0x11;
      if (!bitsFit)
        return "its format chunk gives " + std::to_string(bits) + " bits a sample for format " +
               std::to_string(format);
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
    at += 8 + size + (size & 1);  // chunks keep an even length
  }
  return seenFormat ? "it has no data chunk: it holds no sound" : "it has no format chunk";
}

std::string OggProblem(std::string_view b) {
  if (!b.starts_with("OggS"))
    return "not an Ogg file: it does not start with 'OggS'" + LooksLike(b);
  std::uint8_t lastFlags = 0;
  for (std::size_t at = 0; at < b.size();) {
    const std::string where = " at byte " + std::to_string(at);
    if (!std::string_view("OggS").starts_with(b.substr(at, 4)))
      return "no Ogg page starts" + where + " (a damaged file)";
    if (b.size() - at < 27) return "cut short: the page" + where + " has no whole header";
    if (Byte(b, at + 4) != 0)
      return "the page" + where + " is of Ogg version " + std::to_string(Byte(b, at + 4));
    const std::size_t segments = Byte(b, at + 26);
    if (b.size() - at - 27 < segments)
      return "cut short: the page" + where + " runs past the end of the file";
    std::size_t bodySize = 0;
    for (std::size_t i = 0; i < segments; ++i) bodySize += Byte(b, at + 27 + i);
    const std::size_t pageSize = 27 + segments + bodySize;
    if (b.size() - at < pageSize)
      return "cut short: the page" + where + " runs past the end of the file";
    const std::string_view page = b.substr(at, pageSize);
    if (OggCrc(page, 22) != U32LittleEndian(page, 22))
      return "the checksum of the page" + where + " is wrong (a damaged file)";
    lastFlags = Byte(page, 5);
    if (at == 0) {
      if (!(lastFlags & 0x02)) return "its first page does not open a stream";
      const std::string_view packet = page.substr(27 + segments);
      if (packet.starts_with("OpusHead"))
        return "an Ogg Opus stream; the game's sounds are Ogg Vorbis";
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

MediaVerdict CheckMedia(MediaKind kind, std::string_view fileName, std::string_view bytes) {
  const std::string_view ext = Extension(fileName);
  const bool picture = SameLetters(ext, "svg") || SameLetters(ext, "png");
  const bool sound = SameLetters(ext, "wav") || SameLetters(ext, "ogg");
  if (kind == MediaKind::Picture && sound) return {"a sound file where a picture is wanted"};
  if (kind == MediaKind::Sound && picture) return {"a picture file where a sound is wanted"};
  if (SameLetters(ext, "svg")) return {SvgProblem(bytes)};
  if (SameLetters(ext, "png")) return {PngProblem(bytes)};
  if (SameLetters(ext, "wav")) return {WavProblem(bytes)};
  if (SameLetters(ext, "ogg")) return {OggProblem(bytes)};
  return {"", false};
}

}  // namespace sim
