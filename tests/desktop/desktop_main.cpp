#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "game/register_game_types.h"
#include "platform/sdl/sdl_libraries.h"

int main(int argc, char** argv) {
  // No sound card or display is needed: the renderer draws into memory and
  // the mixer plays into nothing.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  game::RegisterGameTypes();
  std::string error;
  auto sdl = desktop::SdlLibraries::Open(SDL_INIT_EVENTS, &error);
  if (!sdl) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
