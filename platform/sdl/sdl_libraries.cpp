#include "platform/sdl/sdl_libraries.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

namespace sdl {

std::unique_ptr<SdlLibraries> SdlLibraries::Open(std::uint32_t subsystems, std::string* error) {
  if (SDL_Init(subsystems) != 0) {
    *error = std::string("cannot start SDL: ") + SDL_GetError();
    return nullptr;
  }
  // SVG needs no flag: SDL_image always carries its own SVG reader.
  IMG_Init(IMG_INIT_PNG);
  if (TTF_Init() != 0) {
    *error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
    IMG_Quit();
    SDL_Quit();
    return nullptr;
  }
  auto libraries = std::unique_ptr<SdlLibraries>(new SdlLibraries());
  libraries->subsystems_ = subsystems;
  return libraries;
}

// SDL counts the starts of each part: another user of SDL in the same
// program (a test suite's own start) keeps what it started.
SdlLibraries::~SdlLibraries() {
  TTF_Quit();
  IMG_Quit();
  SDL_QuitSubSystem(subsystems_);
  if (SDL_WasInit(0) == 0) SDL_Quit();
}

}  // namespace sdl
