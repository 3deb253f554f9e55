#pragma once

#include <string>
#include <string_view>

namespace sim {

// Whether a picture or sound file is what its name says it is, read strictly
// from its bytes, so a broken one is found before the game draws a blank or
// stays silent. Each returns "" when the file is fine, else what is wrong.

// An SVG: well-formed XML with an <svg> root that has a size (width and
// height, or a viewBox), none of it zero or negative.
std::string SvgProblem(std::string_view text);
// A PNG: its signature, a whole header chunk first, and whole chunks with
// their checksums up to the end chunk.
std::string PngProblem(std::string_view bytes);
// A WAV: a RIFF file of the WAVE kind whose format chunk describes sound
// that SDL plays, followed by its data, none of it cut short.
std::string WavProblem(std::string_view bytes);
// An Ogg Vorbis file: whole pages with their checksums, the first one
// opening a Vorbis stream, the last one closing it.
std::string OggProblem(std::string_view bytes);

// What a referenced file is: a picture or a sound.
enum class MediaKind { Picture, Sound };

struct MediaVerdict {
  std::string problem;  // "" when fine
  bool checked = true;  // false: no check knows its extension
};
// Chooses the check by the file name's extension.
MediaVerdict CheckMedia(MediaKind kind, std::string_view fileName, std::string_view bytes);

}  // namespace sim
