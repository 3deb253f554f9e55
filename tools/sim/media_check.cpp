#include "tools/sim/media_check.h"

namespace sim {

namespace {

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
