#pragma once

// What the game takes of a picture or a sound before it spends memory on
// it. A tiny file can ask for gigabytes: an SVG of 30000x30000, a PNG whose
// header claims 20000x20000, a WAV at one sample a second that resampling
// turns into hours of sound. The game and `prickle-sim validate` load media
// through these same calls, so a file passes validate exactly when the game
// can load it.

#include <functional>
#include <string>
#include <string_view>

struct SDL_RWops;
struct SDL_Surface;
struct Mix_Chunk;
struct _Mix_Music;

namespace sdl {

// The largest picture side the game draws (its largest texture), in pixels.
inline constexpr int kMaxPictureSide = 4096;
// Sounds are played at rates between these; others are refused.
inline constexpr int kLowestSoundRate = 8000;
inline constexpr int kHighestSoundRate = 192000;
// A longer sound (the music) is streamed from its file, not decoded whole:
// decoded, 16 s of music held 2.8 MB, while the game's effects last a second
// or two.
inline constexpr double kLongestDecodedSoundSeconds = 10;
// A longer sound is refused.
inline constexpr double kLongestSoundSeconds = 20 * 60;

// Opens a picture's or sound's bytes anew each time it is called; null
// (with SDL's error set) when they cannot be read.
using MediaSource = std::function<SDL_RWops*()>;
MediaSource FileSource(const std::string& path);
// The bytes must outlive every SDL_RWops opened, and a sound streamed from them.
MediaSource BytesSource(std::string_view bytes);

// An SVG's own size in pixels, as its root element gives it: width and
// height, or its viewBox's where they are missing.
// A picture is drawn as an SVG when its name ends in .svg or .SVG; any other
// name is read as a bitmap (LoadBitmap), whatever its bytes.
bool IsSvgName(std::string_view file);

struct SvgSize {
  double width = 0;
  double height = 0;
  bool viewBox = false;  // drawn stretched to any size asked for
};
// Reads the size from the root element without drawing the picture. ""
// when the game can draw it; otherwise what is wrong: not an <svg> root, no
// size, a size that is not a length or not more than 0, or larger than
// kMaxPictureSide on a side.
std::string ReadSvgSize(std::string_view svg, SvgSize* size);

// The SVG drawn by SDL_image's rasteriser at width x height pixels, its
// drawing stretched to fill them; its own size (from ReadSvgSize) is needed
// only where it has no viewBox. Null when it cannot be drawn (IMG_GetError
// says why). Any thread.
SDL_Surface* DrawSvg(const std::string& svg, int nativeWidth, int nativeHeight, int width,
                     int height);

// A bitmap, decoded by SDL_image: a PNG, its size from its header checked
// against kMaxPictureSide before its pixels are decoded. Another kind (a
// JPEG, a BMP, a headerless TGA that SDL_image would guess at) is refused.
// Null, with `problem` set, when the game cannot use it.
SDL_Surface* LoadBitmap(const MediaSource& source, std::string* problem);

// A sound as the game plays it: decoded whole (`chunk`), or, when longer
// than kLongestDecodedSoundSeconds, opened to be streamed (`music`).
struct LoadedSound {
  Mix_Chunk* chunk = nullptr;
  _Mix_Music* music = nullptr;
};
// Refuses a sound of a rate outside kLowestSoundRate..kHighestSoundRate (a
// WAV's or an Ogg Vorbis file's, read before its samples are decoded) or
// longer than kLongestSoundSeconds, and one SDL_mixer cannot read; both
// pointers null then, with `problem` set. Needs the mixer's audio open.
LoadedSound LoadSound(const MediaSource& source, std::string* problem);
void FreeSound(LoadedSound& sound);

}  // namespace sdl
