#include "tools/sim/media_check.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <expat.h>

#include "platform/sdl/media_limits.h"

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

// A text file given a binary file's name is a common slip: say so.
std::string LooksLike(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size() &&
         (bytes[i] == ' ' || bytes[i] == '\n' || bytes[i] == '\r' || bytes[i] == '\t'))
    ++i;
  return i < bytes.size() && bytes[i] == '<' ? " (it starts like a text file: an SVG or XML?)" : "";
}

// Well-formed XML, by expat; "" or the first fault with its line.
std::string XmlFault(std::string_view text) {
  XML_Parser parser = XML_ParserCreate(nullptr);
  if (!parser) return "the XML reader could not start";
  std::string fault;
  if (text.empty()) {
    fault = "the file is empty";
  } else if (XML_Parse(parser, text.data(), static_cast<int>(text.size()), XML_TRUE) ==
             XML_STATUS_ERROR) {
    fault = "line " + std::to_string(XML_GetCurrentLineNumber(parser)) + ": " +
            XML_ErrorString(XML_GetErrorCode(parser));
  }
  XML_ParserFree(parser);
  return fault;
}

}  // namespace

std::unique_ptr<MediaDecoders> MediaDecoders::Open(std::string* problem) {
  // The silent driver: validate decodes sounds as the game does, without a
  // sound card.
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    *problem = SDL_GetError();
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    *problem = Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  return std::unique_ptr<MediaDecoders>(new MediaDecoders());
}

MediaDecoders::~MediaDecoders() {
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SvgProblem(std::string_view text) {
  if (std::string fault = XmlFault(text); !fault.empty()) return "not well-formed XML: " + fault;
  sdl::SvgSize size;
  if (std::string problem = sdl::ReadSvgSize(text, &size); !problem.empty()) return problem;
  // Drawn small as the game draws it: the rasteriser reads the whole
  // picture whatever the size.
  SDL_Surface* drawn = sdl::DrawSvg(std::string(text), static_cast<int>(size.width + 0.5),
                                    static_cast<int>(size.height + 0.5), 16, 16);
  if (!drawn) return std::string("SDL_image cannot draw it: ") + IMG_GetError();
  SDL_FreeSurface(drawn);
  return "";
}

std::string BitmapProblem(std::string_view bytes) {
  std::string problem;
  SDL_Surface* surface = sdl::LoadBitmap(sdl::BytesSource(bytes), &problem);
  if (!surface) return problem.rfind("an SVG", 0) == 0 ? problem : problem + LooksLike(bytes);
  SDL_FreeSurface(surface);
  return "";
}

std::string SoundProblem(std::string_view bytes) {
  std::string problem;
  sdl::LoadedSound sound = sdl::LoadSound(sdl::BytesSource(bytes), &problem);
  sdl::FreeSound(sound);
  if (problem.empty()) return "";
  // The mixer tries every kind it knows and names the last that failed.
  const bool known = bytes.substr(0, 4) == "RIFF" || bytes.substr(0, 4) == "OggS";
  return (known ? "" : "neither a WAV nor an Ogg file: ") + problem + LooksLike(bytes);
}

std::string CheckMedia(MediaKind kind, std::string_view fileName, std::string_view bytes) {
  const std::string_view ext = Extension(fileName);
  if (kind == MediaKind::Picture) {
    // The game draws a picture as an SVG by its name alone and reads any
    // other name as a bitmap, whatever its bytes.
    if (sdl::IsSvgName(fileName)) return SvgProblem(bytes);
    std::string problem = BitmapProblem(bytes);
    const bool soundName = SameLetters(ext, "wav") || SameLetters(ext, "ogg");
    return !problem.empty() && soundName ? "a sound file where a picture is wanted" : problem;
  }
  // The game plays a sound by its bytes, whatever its name.
  std::string problem = SoundProblem(bytes);
  const bool pictureName = SameLetters(ext, "svg") || SameLetters(ext, "png");
  return !problem.empty() && pictureName ? "a picture file where a sound is wanted" : problem;
}

}  // namespace sim
