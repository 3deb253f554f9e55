#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/sdl/sdl_libraries.h"
#include "tests/support/test_main.h"

namespace {

// No sound card or display is needed: the renderer draws into memory and the
// mixer plays into nothing. The libraries stay open until the program ends.
const testsupport::SuiteSetUp kOpenSdl([] {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  static std::unique_ptr<sdl::SdlLibraries> sdl;
  std::string error;
  sdl = sdl::SdlLibraries::Open(SDL_INIT_EVENTS, &error);
  if (!sdl) {
    std::fprintf(stderr, "%s\n", error.c_str());
    std::exit(1);
  }
});

}  // namespace
