#include "app/common/window_app.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/common/game_loop.h"
#include "platform/sdl/sdl_libraries.h"

namespace app {

namespace {

int Fail(const std::string& what) {
  std::fprintf(stderr, "prickle: %s\n", what.c_str());
  return 1;
}

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// SDL falls back to a window nobody sees when there is no display; the
// player is told instead, with the way to run the game without one.
bool DisplayFound(std::string* why) {
  if (Set("SDL_VIDEODRIVER")) return true;  // whoever chose the driver knows what they get
  std::string reason = "DISPLAY and WAYLAND_DISPLAY are not set";
#if defined(__linux__)
  const bool named = Set("DISPLAY") || Set("WAYLAND_DISPLAY");
#else
  const bool named = true;
#endif
  if (named) {
    auto video = sdl::SdlLibraries::Open(SDL_INIT_VIDEO, &reason);
    const char* driver = video ? SDL_GetCurrentVideoDriver() : nullptr;
    if (driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0)
      return true;
    if (video) reason = "SDL found only its invisible window";
  }
  *why = "no display found (" + reason +
         "); to draw a scene without one: SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy prickle "
         "--screenshot FILE.png [--scene NAME] [--script FILE]";
  return false;
}

}  // namespace

int RunWindow(const Options& o, const ScriptPlayer& playScript, engine::PointerGestures* gestures,
              FrameDriver* driver, engine::PlayRecords* playRecords) {
  if (!o.script.empty() && !playScript) return Fail("this build cannot play scripts");
  std::string error;
  if (!DisplayFound(&error)) return Fail(error);
  LoopSetup setup;
  setup.session = SessionOf(o);
  // A replayed run plays on a store of its own: the player's progress stays as it was.
  setup.session.savedOnDisk = o.script.empty() && !driver;
  if (setup.session.savedOnDisk) setup.session.playRecords = playRecords;
  if (!o.seedSet)
    setup.session.settings.seed =
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  setup.window.width = o.screenW;
  setup.window.height = o.screenH;
  setup.gestures = gestures;
  setup.driver = driver;
  if (!o.script.empty())
    setup.beforeFirstFrame = [&](std::unique_ptr<engine::Engine>& e, std::string* why) {
      return playScript(e, o.script, why);
    };
  auto loop = GameLoop::Open(std::move(setup), &error);
  if (!loop) return Fail(error);
  while (loop->Frame()) loop->WaitForNextFrame();
  return 0;
}

}  // namespace app
