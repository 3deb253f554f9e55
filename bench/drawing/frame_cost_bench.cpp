// The cost of a frame of a busy level, drawn offscreen by SDL's software
// renderer at the view's size: swaps dragged one after another, the level
// started again before its moves run out. Each iteration is one frame (the
// engine's step and the painting; what the window does after showing a
// frame, in its spare time, is left out); the counters give the frames' mean
// and 95th percentile, drawing alone and in all, in milliseconds.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "app/common/busy_play.h"
#include "app/common/content_folders.h"
#include "app/common/game_session.h"
#include "board/board_gestures.h"
#include "engine/frame_output_builder.h"
#include "game/register_game_types.h"
#include "platform/sdl/art_preparer.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/offscreen_canvas.h"
#include "platform/sdl/scene_renderer.h"
#include "platform/sdl/sdl_libraries.h"

namespace {

double Milliseconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

void SetSpread(benchmark::State& state, const char* name, std::vector<double> v) {
  if (v.empty()) return;
  std::sort(v.begin(), v.end());
  double sum = 0;
  for (double x : v) sum += x;
  state.counters[std::string(name) + "_mean_ms"] = sum / static_cast<double>(v.size());
  state.counters[std::string(name) + "_p95_ms"] = v[std::min(v.size() - 1, v.size() * 95 / 100)];
}

void BM_FrameOfABusyLevel(benchmark::State& state, const char* scene) {
  std::string error;
  auto sdl = sdl::SdlLibraries::Open(SDL_INIT_EVENTS, &error);
  sdl::FontFiles fonts;
  auto canvas = sdl ? sdl::OffscreenCanvas::Make(540, 960, &error) : nullptr;
  if (!canvas || !sdl::FindFonts(&fonts, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  game::RegisterGameTypes();
  app::SessionSetup setup;
  setup.settings.contentDir = PRICKLE_CONTENT_DIR;
  setup.settings.echoLog = false;
  setup.scene = scene;
  auto engine = app::StartSession(setup, &error);
  if (!engine) {
    state.SkipWithError(error.c_str());
    return;
  }
  sdl::SceneRenderer renderer(canvas->Renderer(), fonts, app::ContentFoldersOf(*engine),
                              engine->GetLog());
  Match3::BoardGestures gestures;
  engine->SetPointerGestures(&gestures);
  app::BusyPlay play(1);
  engine::FrameOutput frame;
  auto paint = [&] {
    engine::BuildPicture(*engine, &frame);
    renderer.Paint(frame, canvas->Layout());
    SDL_RenderFlush(canvas->Renderer());
  };
  // The first frames rasterise every picture once: not counted.
  for (int i = 0; i < 10; ++i) {
    bool restart = false;
    engine->Step(play.Next(*engine, &restart));
    paint();
  }
  std::vector<double> drawing, total;
  for (auto _ : state) {
    bool restart = false;
    const engine::FrameInput input = play.Next(*engine, &restart);
    const auto t0 = std::chrono::steady_clock::now();
    engine->Step(input);
    const auto t1 = std::chrono::steady_clock::now();
    paint();
    const auto t2 = std::chrono::steady_clock::now();
    if (restart) continue;  // a scene load, not a frame of play
    drawing.push_back(Milliseconds(t2 - t1));
    total.push_back(Milliseconds(t2 - t0));
  }
  SetSpread(state, "drawing", drawing);
  SetSpread(state, "frame", total);
  state.counters["swaps"] = play.Drags();
}

BENCHMARK_CAPTURE(BM_FrameOfABusyLevel, Level01, "Level01")->Iterations(1200);
BENCHMARK_CAPTURE(BM_FrameOfABusyLevel, Level05, "Level05")->Iterations(1200);
BENCHMARK_CAPTURE(BM_FrameOfABusyLevel, Level15, "Level15")->Iterations(1200);

}  // namespace
