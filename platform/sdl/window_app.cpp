/*
 * Runs the game in a desktop window, from start-up to the exit code. Fonts, the SDL libraries, the
 * window with its renderer and the game session are set up in that order, and a failure in any of
 * them goes to stderr and ends the run with 1. Each pass of the loop then measures the window,
 * gathers events into one frame's input, steps the engine and paints. One layout serves both the
 * pointer positions and the drawing of a pass, so the two agree on where the view sits.
 */
#include "platform/sdl/window_app.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "platform/sdl/fonts.h"
#include "platform/sdl/game_session.h"
#include "platform/sdl/mixer_audio.h"
#include "platform/sdl/pointer_input.h"
#include "platform/sdl/scene_renderer.h"
#include "platform/sdl/sdl_libraries.h"

namespace desktop {

namespace {

constexpr engine::Vec2 kView{540, 960};
// A frame after a stall (a dragged window, a breakpoint) counts as this long
// at most, so the game does not jump ahead.
constexpr float kLongestFrame = 0.1f;
// Without vsync the loop still waits for about a 60th of a second.
constexpr Uint32 kFrameMs = 16;

int Fail(const std::string& what) {
  std::fprintf(stderr, "prickle: %s\n", what.c_str());
  return 1;
}

// The default window: 540x960, smaller on a screen too short for it.
void WindowSize(int* w, int* h) {
  *w = static_cast<int>(kView.x);
  *h = static_cast<int>(kView.y);
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return;
  // With 800 usable pixels the room is 720, less than 960, so the window becomes 405x720, still
  // 9:16.
  const int room = usable.h * 9 / 10;
  if (room > 0 && room < *h) {
    *h = room;
    *w = room * 9 / 16;
  }
}

// Owns both SDL handles. The renderer goes before the window it draws into, and the null checks
// let a half-opened window be cleaned up when OpenWindow fails.
struct Window {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  bool vsync = false;
  ~Window() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
  }
};

bool OpenWindow(Window* w, std::string* error) {
  int width = 0, height = 0;
  WindowSize(&width, &height);
  w->window = SDL_CreateWindow("Prickle", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w->window) {
    *error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(w->window, 180, 320);
  w->renderer =
      SDL_CreateRenderer(w->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  // Only the accelerated request asks for vsync, so the software fallback starts at false; the
  // renderer's own flags can still turn it off below.
  w->vsync = w->renderer != nullptr;
  if (!w->renderer) w->renderer = SDL_CreateRenderer(w->window, -1, SDL_RENDERER_SOFTWARE);
  if (!w->renderer) {
    *error = std::string("cannot draw into the window: ") + SDL_GetError();
    return false;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(w->renderer, &info) == 0)
    w->vsync = w->vsync && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  return true;
}

// Measured anew on every pass, so a resize takes effect without handling its event.
ViewLayout CurrentLayout(const Window& w, engine::Vec2* windowSize) {
  int ow = 0, oh = 0, ww = 0, wh = 0;
  SDL_GetRendererOutputSize(w.renderer, &ow, &oh);
  SDL_GetWindowSize(w.window, &ww, &wh);
  *windowSize = {static_cast<float>(ww), static_cast<float>(wh)};
  return FitView(kView, {static_cast<float>(ow), static_cast<float>(oh)}, *windowSize);
}

}  // namespace

int RunWindow(const Options& o, engine::PointerGestures& gestures) {
  std::string error;
  FontFiles fonts;
  if (!FindFonts(&fonts, &error)) return Fail(error);
  // Mouse clicks stay mouse events; touches also arrive as mouse events,
  // which the pointer input skips.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  auto sdl = SdlLibraries::Open(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER, &error);
  if (!sdl) return Fail(error);
  Window window;
  if (!OpenWindow(&window, &error)) return Fail(error);

  SessionSetup setup;
  setup.contentDir = o.contentDir;
  setup.savedOnDisk = true;
  setup.seed =
      o.seedSet
          ? o.seed
          : static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  setup.language = engine::DetectSystemLanguage();
  setup.scene = o.scene;
  setup.view = kView;
  auto engine = StartSession(setup, &error);
  if (!engine) return Fail(error);
  // No audio is not an error: the game then goes on without an audio out.
  auto audio = MixerAudio::Open(*engine, engine->GetLog());
  if (audio) {
    engine->SetAudioOut(audio.get());
    audio->SetPaused(engine->AudioPaused());
  }
  SceneRenderer renderer(window.renderer, fonts, engine->GetLog());
  PointerInput pointer;
  pointer.UseGestures(engine.get(), &gestures);

  // Read after the set-up, so loading time does not count towards the first frame.
  Uint64 last = SDL_GetPerformanceCounter();
  const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
  bool running = true;
  while (running) {
    engine::Vec2 windowSize;
    const ViewLayout layout = CurrentLayout(window, &windowSize);
    engine::FrameInput input;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      // The rest of the queue is still handled and this frame still stepped before the loop ends.
      if (e.type == SDL_QUIT) running = false;
      if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
        pointer.Cancel(&input.pointer);
      pointer.Handle(e, layout, windowSize, &input.pointer);
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    input.dt = std::min(static_cast<float>(static_cast<double>(now - last) / ticksPerSecond),
                        kLongestFrame);
    last = now;
    engine->SetScreenSize(kView);
    engine->Step(input);
    const bool hidden = (SDL_GetWindowFlags(window.window) & SDL_WINDOW_MINIMIZED) != 0;
    if (!hidden) {
      renderer.Draw(*engine, layout);
      SDL_RenderPresent(window.renderer);
    }
    // Nothing else paces the loop without vsync or while minimised, when no frame is presented; it
    // would spin without this wait.
    if (!window.vsync || hidden) SDL_Delay(kFrameMs);
  }
  // `audio` is declared after `engine` and so destroyed first; the engine must not keep a pointer
  // to it.
  engine->SetAudioOut(nullptr);
  return 0;
}

}  // namespace desktop
