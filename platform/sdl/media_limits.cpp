#include "platform/sdl/media_limits.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

namespace sdl {

namespace {

// ---------------------------------------------------------------- SVG root

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

struct RootElement {
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;
  bool found = false;
  std::size_t start = 0, end = 0;  // its tag in the text, from '<' to before '>' or "/>"
};

// Skips what may stand before the root element (a byte-order mark, the XML
// declaration, comments, processing instructions, a doctype with its
// internal subset) and reads the root's name and attributes.
RootElement ReadRoot(std::string_view text) {
  RootElement root;
  std::size_t at = 0;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") at = 3;
  while (at < text.size()) {
    const std::size_t open = text.find('<', at);
    if (open == std::string_view::npos) return root;
    std::string_view rest = text.substr(open);
    if (rest.substr(0, 4) == "<!--") {
      const std::size_t end = text.find("-->", open + 4);
      if (end == std::string_view::npos) return root;
      at = end + 3;
    } else if (rest.substr(0, 2) == "<?") {
      const std::size_t end = text.find("?>", open + 2);
      if (end == std::string_view::npos) return root;
      at = end + 2;
    } else if (rest.substr(0, 2) == "<!") {
      int brackets = 0;
      std::size_t i = open + 2;
      for (; i < text.size(); ++i) {
        if (text[i] == '[') ++brackets;
        if (text[i] == ']') --brackets;
        if (text[i] == '>' && brackets <= 0) break;
      }
      at = i + 1;
    } else {
      break;
    }
  }
  if (at >= text.size()) return root;
  root.start = text.find('<', at);
  std::size_t i = root.start + 1;
  const std::size_t nameStart = i;
  while (i < text.size() && !IsSpace(text[i]) && text[i] != '>' && text[i] != '/') ++i;
  root.name = std::string(text.substr(nameStart, i - nameStart));
  root.found = !root.name.empty();
  for (;;) {
    while (i < text.size() && IsSpace(text[i])) ++i;
    root.end = i;
    if (i >= text.size() || text[i] == '>' || text[i] == '/') return root;
    const std::size_t keyStart = i;
    while (i < text.size() && !IsSpace(text[i]) && text[i] != '=' && text[i] != '>') ++i;
    std::string key(text.substr(keyStart, i - keyStart));
    while (i < text.size() && IsSpace(text[i])) ++i;
    if (i >= text.size() || text[i] != '=') return root;
    ++i;
    while (i < text.size() && IsSpace(text[i])) ++i;
    if (i >= text.size() || (text[i] != '"' && text[i] != '\'')) return root;
    const char quote = text[i++];
    const std::size_t end = text.find(quote, i);
    if (end == std::string_view::npos) return root;
    root.attributes.emplace_back(std::move(key), std::string(text.substr(i, end - i)));
    i = end + 1;
  }
}

const std::string* Attribute(const RootElement& root, std::string_view name) {
  for (const auto& [key, value] : root.attributes)
    if (key == name) return &value;
  return nullptr;
}

// Reads a number at the front of s, moving s past it.
std::optional<double> TakeNumber(std::string_view& s) {
  const std::size_t skip = (!s.empty() && s.front() == '+') ? 1 : 0;
  if (skip < s.size() && (s[skip] == 'i' || s[skip] == 'I' || s[skip] == 'n' || s[skip] == 'N'))
    return std::nullopt;  // no inf or nan for a size
  // strtod reads hexadecimal too, which a length never is; the page's
  // library has no from_chars for floating point.
  const std::string_view digits = s.substr(skip);
  if (digits.empty() || !(std::isdigit(static_cast<unsigned char>(digits[0])) || digits[0] == '-' ||
                          digits[0] == '.'))
    return std::nullopt;
  if (digits.size() > 1 && (digits[1] == 'x' || digits[1] == 'X')) return std::nullopt;
  const std::string copy(digits);
  char* end = nullptr;
  const double value = std::strtod(copy.c_str(), &end);
  if (end == copy.c_str() || !std::isfinite(value)) return std::nullopt;
  s.remove_prefix(skip + static_cast<std::size_t>(end - copy.c_str()));
  return value;
}

struct Length {
  double pixels = 0;
  bool relative = false;  // a percentage, of a size the picture may not have
};

// A length as SDL_image's rasteriser reads it, in pixels at 96 a inch.
std::optional<Length> ReadLength(std::string_view text) {
  std::string_view s = Trimmed(text);
  const std::optional<double> value = TakeNumber(s);
  if (!value) return std::nullopt;
  if (s == "%") return Length{*value, true};
  static constexpr std::pair<std::string_view, double> kUnits[] = {
      {"", 1},           {"px", 1},  {"pt", 96.0 / 72}, {"pc", 96.0 / 6}, {"mm", 96 / 25.4},
      {"cm", 96 / 2.54}, {"in", 96}, {"em", 12},        {"ex", 12 * 0.52}};
  for (const auto& [unit, pixels] : kUnits)
    if (s == unit) return Length{*value * pixels, false};
  return std::nullopt;
}

// The viewBox's width and height, when it is four numbers.
std::optional<std::pair<double, double>> ReadViewBox(std::string_view s) {
  double numbers[4];
  for (double& number : numbers) {
    while (!s.empty() && (IsSpace(s.front()) || s.front() == ',')) s.remove_prefix(1);
    const std::optional<double> n = TakeNumber(s);
    if (!n) return std::nullopt;
    number = *n;
  }
  if (!Trimmed(s).empty()) return std::nullopt;
  return std::pair{numbers[2], numbers[3]};
}

std::string SideText(double pixels) {
  if (pixels < 1e9) return std::to_string(static_cast<long long>(std::lround(pixels)));
  char text[32];
  std::snprintf(text, sizeof text, "%g", pixels);
  return text;
}

std::string TooLarge(double width, double height) {
  if (width <= kMaxPictureSide && height <= kMaxPictureSide) return "";
  return "its size " + SideText(width) + "x" + SideText(height) +
         " is larger than the game draws (" + std::to_string(kMaxPictureSide) + " pixels a side)";
}

// ---------------------------------------------------------------- bitmaps

std::uint32_t BigEndian32(const unsigned char* b) {
  return std::uint32_t{b[0]} << 24 | std::uint32_t{b[1]} << 16 | std::uint32_t{b[2]} << 8 | b[3];
}

// A PNG's size from its header chunk, before any pixel is read; nothing for
// another kind of file.
std::optional<std::pair<double, double>> PngHeaderSize(SDL_RWops* rw) {
  unsigned char head[24];
  if (SDL_RWread(rw, head, 1, sizeof head) != sizeof head) return std::nullopt;
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (SDL_memcmp(head, kSignature, 8) != 0 || SDL_memcmp(head + 12, "IHDR", 4) != 0)
    return std::nullopt;
  return std::pair{static_cast<double>(BigEndian32(head + 16)),
                   static_cast<double>(BigEndian32(head + 20))};
}

// What a bitmap that is not a PNG is, where SDL_image can tell.
std::string NotPng(SDL_RWops* rw) {
  static constexpr std::pair<int (*)(SDL_RWops*), const char*> kKinds[] = {
      {IMG_isJPG, "a JPEG"}, {IMG_isBMP, "a BMP"},    {IMG_isGIF, "a GIF"}, {IMG_isWEBP, "a WebP"},
      {IMG_isTIF, "a TIFF"}, {IMG_isAVIF, "an AVIF"}, {IMG_isQOI, "a QOI"}};
  std::string kind = "not a PNG";
  for (const auto& [is, name] : kKinds) {
    if (is(rw)) {
      kind = name;
      break;
    }
  }
  return kind + " picture: the game draws PNG and SVG pictures only";
}

// ---------------------------------------------------------------- sounds

std::string Fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// A WAV's rate and length as SDL reads it (its loader is SDL_mixer's for
// WAV): the decoded samples are no larger than the file's own.
std::string WavRateAndLength(const MediaSource& source, int* rate, double* seconds) {
  SDL_AudioSpec format;
  Uint8* samples = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV_RW(source(), 1, &format, &samples, &length)) {
    return std::string("SDL cannot read it: ") + SDL_GetError();
  }
  SDL_FreeWAV(samples);
  *rate = format.freq;
  const double frameBytes = (SDL_AUDIO_BITSIZE(format.format) / 8.0) * format.channels;
  *seconds = format.freq > 0 && frameBytes > 0 ? length / frameBytes / format.freq : 0;
  return "";
}

std::uint32_t LittleEndian32(const unsigned char* b) {
  return std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 |
         std::uint32_t{b[3]} << 24;
}

// An Ogg Vorbis file's rate, from its identification header: the first
// packet of the first page, before any sound is decoded. Nothing for
// another kind of Ogg (Opus decodes at 48,000 whatever its header says).
std::optional<std::uint32_t> VorbisRate(const MediaSource& source) {
  SDL_RWops* rw = source();
  if (!rw) return std::nullopt;
  // The page header (27 bytes), its segment table and the packet's first 16.
  unsigned char page[27 + 255 + 16];
  const std::size_t read = SDL_RWread(rw, page, 1, sizeof page);
  SDL_RWclose(rw);
  if (read < 27 || SDL_memcmp(page, "OggS", 4) != 0) return std::nullopt;
  const std::size_t packet = 27 + std::size_t{page[26]};
  if (read < packet + 16 || SDL_memcmp(page + packet, "\x01vorbis", 7) != 0) return std::nullopt;
  return LittleEndian32(page + packet + 12);  // after the version (4) and channels (1)
}

std::string RateProblem(std::uint32_t rate) {
  if (rate >= kLowestSoundRate && rate <= kHighestSoundRate) return "";
  return "its rate of " + std::to_string(rate) + " samples a second is outside the " +
         std::to_string(kLowestSoundRate) + " to " + std::to_string(kHighestSoundRate) +
         " the game plays";
}

bool StartsWith(const MediaSource& source, const char* magic) {
  char head[4] = {};
  SDL_RWops* rw = source();
  if (!rw) return false;
  const bool read = SDL_RWread(rw, head, 1, 4) == 4;
  SDL_RWclose(rw);
  return read && SDL_memcmp(head, magic, 4) == 0;
}

}  // namespace

MediaSource FileSource(const std::string& path) {
  return [path] { return SDL_RWFromFile(path.c_str(), "rb"); };
}

MediaSource BytesSource(std::string_view bytes) {
  return [bytes] { return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())); };
}

bool IsSvgName(std::string_view file) {
  const std::string_view tail = file.size() >= 4 ? file.substr(file.size() - 4) : "";
  return tail == ".svg" || tail == ".SVG";
}

std::string ReadSvgSize(std::string_view svg, SvgSize* size) {
  const RootElement root = ReadRoot(svg);
  if (!root.found) return "no <svg> root element";
  if (root.name != "svg") return "not an SVG: its root element is <" + root.name + ">, not <svg>";
  const std::string* width = Attribute(root, "width");
  const std::string* height = Attribute(root, "height");
  const std::string* viewBox = Attribute(root, "viewBox");
  std::optional<std::pair<double, double>> box;
  if (viewBox) {
    box = ReadViewBox(*viewBox);
    if (!box) return "viewBox \"" + *viewBox + "\" is not four numbers";
    if (box->first <= 0 || box->second <= 0)
      return "viewBox \"" + *viewBox + "\" has no area (its width and height must be more than 0)";
  }
  if (!viewBox && !width && !height)
    return "no size: it has neither width and height nor a viewBox";
  double sides[2] = {box ? box->first : 0, box ? box->second : 0};
  const std::pair<const char*, const std::string*> given[2] = {{"width", width},
                                                               {"height", height}};
  for (int i = 0; i < 2; ++i) {
    const auto& [name, value] = given[i];
    if (!value) {
      if (!viewBox) return std::string("no size: it has no ") + name + " and no viewBox";
      continue;
    }
    const std::optional<Length> length = ReadLength(*value);
    if (!length) return std::string(name) + " \"" + *value + "\" is not a length";
    if (length->pixels <= 0) return std::string(name) + " \"" + *value + "\" is not more than 0";
    if (length->relative && !viewBox)
      return std::string(name) + " \"" + *value +
             "\" is a share of a size it has not got (no viewBox)";
    if (!length->relative) sides[i] = length->pixels;
  }
  if (std::string large = TooLarge(sides[0], sides[1]); !large.empty()) return large;
  size->width = sides[0];
  size->height = sides[1];
  size->viewBox = viewBox != nullptr;
  return "";
}

SDL_Surface* DrawSvg(const std::string& svg, int nativeWidth, int nativeHeight, int width,
                     int height) {
  const RootElement root = ReadRoot(svg);
  if (!root.found) return nullptr;
  // The root's own sizing gives way to the size asked for, its drawing
  // stretched to fill it.
  std::string tag = "<svg";
  for (const auto& [key, value] : root.attributes) {
    if (key == "width" || key == "height" || key == "preserveAspectRatio") continue;
    std::string quoted;
    for (char c : value) quoted += c == '"' ? std::string("&quot;") : std::string(1, c);
    tag += " " + key + "=\"" + quoted + "\"";
  }
  if (!Attribute(root, "viewBox"))
    tag +=
        " viewBox=\"0 0 " + std::to_string(nativeWidth) + " " + std::to_string(nativeHeight) + "\"";
  tag += " width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
         "\" preserveAspectRatio=\"none\"";
  const std::string sized = svg.substr(0, root.start) + tag + svg.substr(root.end);
  SDL_RWops* rw = SDL_RWFromConstMem(sized.data(), static_cast<int>(sized.size()));
  if (!rw) return nullptr;
  SDL_Surface* drawn = IMG_LoadSVG_RW(rw);
  SDL_RWclose(rw);
  return drawn;
}

SDL_Surface* LoadBitmap(const MediaSource& source, std::string* problem) {
  SDL_RWops* rw = source();
  if (!rw) {
    *problem = std::string("cannot be read: ") + SDL_GetError();
    return nullptr;
  }
  // SDL_image would draw an SVG under a bitmap's name at whatever size it
  // claims; pictures drawn to size are read as SVGs, by their name.
  if (IMG_isSVG(rw)) {
    SDL_RWclose(rw);
    *problem = "an SVG under a bitmap's name (name it .svg)";
    return nullptr;
  }
  // Only a PNG: its size is known from its header before its pixels are
  // decoded, and the page's build reads no other bitmap.
  const auto header = PngHeaderSize(rw);
  SDL_RWseek(rw, 0, RW_SEEK_SET);
  if (!header) {
    *problem = NotPng(rw);
    SDL_RWclose(rw);
    return nullptr;
  }
  if (std::string large = TooLarge(header->first, header->second); !large.empty()) {
    SDL_RWclose(rw);
    *problem = large;
    return nullptr;
  }
  SDL_Surface* surface = IMG_LoadTyped_RW(rw, 1, "PNG");
  if (!surface) {
    *problem = std::string("SDL_image cannot read it: ") + IMG_GetError();
    return nullptr;
  }
  return surface;
}

LoadedSound LoadSound(const MediaSource& source, std::string* problem) {
  LoadedSound sound;
  double seconds = -1;  // not known yet
  Mix_Music* music = nullptr;
  const bool wav = StartsWith(source, "RIFF");
  // An Ogg's rate is read from its header before its decoder is asked.
  std::optional<std::uint32_t> rate = wav ? std::nullopt : VorbisRate(source);
  if (wav) {
    int wavRate = 0;
    if (std::string why = WavRateAndLength(source, &wavRate, &seconds); !why.empty()) {
      *problem = why;
      return sound;
    }
    rate = static_cast<std::uint32_t>(wavRate);
  }
  if (rate) {
    if (std::string why = RateProblem(*rate); !why.empty()) {
      *problem = why;
      return sound;
    }
  }
  if (!wav) {
    // Opening it to stream reads its headers only, and tells its length.
    music = Mix_LoadMUS_RW(source(), 1);
    if (!music) {
      *problem = std::string("SDL_mixer cannot read it: ") + Mix_GetError();
      return sound;
    }
    seconds = Mix_MusicDuration(music);
  }
  if (seconds > kLongestSoundSeconds) {
    if (music) Mix_FreeMusic(music);
    *problem = "it lasts " + Fixed(seconds / 60, 1) + " minutes, longer than the " +
               Fixed(kLongestSoundSeconds / 60, 0) + " the game plays";
    return sound;
  }
  // Of unknown length or long: streamed (the music); else decoded whole.
  // (The short WAVs are read by SDL's own loader, which knows more of their
  // encodings, ADPCM among them, than the mixer's streaming one.)
  if (seconds < 0 || seconds > kLongestDecodedSoundSeconds) {
    if (!music) music = Mix_LoadMUS_RW(source(), 1);
    if (!music) *problem = std::string("SDL_mixer cannot stream it: ") + Mix_GetError();
    sound.music = music;
    return sound;
  }
  if (music) Mix_FreeMusic(music);
  sound.chunk = Mix_LoadWAV_RW(source(), 1);
  if (!sound.chunk) *problem = std::string("SDL_mixer cannot decode it: ") + Mix_GetError();
  return sound;
}

void FreeSound(LoadedSound& sound) {
  if (sound.chunk) Mix_FreeChunk(sound.chunk);
  if (sound.music) Mix_FreeMusic(sound.music);
  sound = {};
}

}  // namespace sdl
