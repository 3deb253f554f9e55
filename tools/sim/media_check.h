#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace sim {

// Whether the game can load a picture or sound file, found by loading it
// the way the game does (SDL_image with its SVG rasteriser, SDL_mixer) under
// the same size and length bounds (platform/sdl/media_limits.h), so a
// broken or ruinous one is found before the game draws a blank, stays
// silent or runs out of memory. Each returns "" when the file is fine, else
// what is wrong.

// The decoders' set-up: SDL's audio on its silent driver and the mixer
// opened as the game opens it. Sounds are checked only while one lives.
class MediaDecoders {
public:
  // Null, with `problem` set, when the mixer cannot be opened.
  static std::unique_ptr<MediaDecoders> Open(std::string* problem);
  ~MediaDecoders();
  MediaDecoders(const MediaDecoders&) = delete;
  MediaDecoders& operator=(const MediaDecoders&) = delete;

private:
  MediaDecoders() = default;
};

// An SVG: well-formed XML (expat) with an <svg> root whose size the game
// takes, drawn by SDL_image's rasteriser.
std::string SvgProblem(std::string_view text);
// A bitmap: a PNG within the size the game draws, decoded by SDL_image.
std::string BitmapProblem(std::string_view bytes);
// A sound (WAV, Ogg Vorbis): of a rate and length the game plays, read by
// SDL_mixer as the game reads it. Needs MediaDecoders.
std::string SoundProblem(std::string_view bytes);

// What a referenced file is: a picture or a sound.
enum class MediaKind { Picture, Sound };

// Checks a file as the game reads it: a picture named .svg or .SVG as an
// SVG, any other picture as a bitmap, a sound by its bytes whatever its
// name. "" when the game can load it; a picture's or a sound's file where
// the other is wanted is named as such.
std::string CheckMedia(MediaKind kind, std::string_view fileName, std::string_view bytes);

}  // namespace sim
