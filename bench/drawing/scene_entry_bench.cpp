// Entering scenes on the desktop's software renderer, offscreen at 540x960:
// the first ten frames of the map at start, of a level entered from the map
// (its load included), and of the map again, with the art prepared ahead and
// without. Each counter is milliseconds for ten frames; "running" is ten
// frames of the level once it has settled, what an entry is held against;
// "art_at_start" what preparing the map's art costs before its first frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "app/common/content_folders.h"
#include "app/common/game_session.h"
#include "app/common/process_memory.h"
#include "engine/frame_output_builder.h"
#include "game/register_game_types.h"
#include "platform/sdl/art_preparer.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/offscreen_canvas.h"
#include "platform/sdl/scene_renderer.h"
#include "platform/sdl/sdl_libraries.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kEntryFrames = 10;

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

struct Entry {
  std::unique_ptr<sdl::SdlLibraries> sdl;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<sdl::OffscreenCanvas> canvas;
  std::unique_ptr<sdl::SceneRenderer> renderer;
  std::unique_ptr<sdl::ArtPreparer> art;
  std::unique_ptr<engine::FrameOutputBuilder> output;
  SDL_Rect screen{0, 0, 540, 960};
  double artAfterMs = 0;

  bool Open(bool prepared, std::string* error) {
    game::RegisterGameTypes();
    sdl::FontFiles fonts;
    if (!sdl::FindFonts(&fonts, error)) return false;
    sdl = sdl::SdlLibraries::Open(SDL_INIT_EVENTS, error);
    if (!sdl) return false;
    canvas = sdl::OffscreenCanvas::Make(screen.w, screen.h, error);
    if (!canvas) return false;
    app::SessionSetup setup;
    setup.settings.contentDir = PRICKLE_CONTENT_DIR;
    setup.settings.echoLog = false;
    engine = app::StartSession(setup, error);
    if (!engine) return false;
    output = std::make_unique<engine::FrameOutputBuilder>(
        *engine, prepared ? engine::FrameOutputBuilder::Previews::Yes
                          : engine::FrameOutputBuilder::Previews::No);
    renderer = std::make_unique<sdl::SceneRenderer>(
        canvas->Renderer(), fonts, app::ContentFoldersOf(*engine), engine->GetLog());
    if (prepared)
      art = std::make_unique<sdl::ArtPreparer>(renderer->Images(), app::ContentFoldersOf(*engine),
                                               sdl::ArtPreparer::WorkersHere(), &renderer->Texts());
    return true;
  }

  // Frames as the game's window makes them; milliseconds for all of them.
  // The art prepared after each frame, in its spare time, is counted apart.
  double Frames(int count) {
    double ms = 0;
    for (int i = 0; i < count; ++i) {
      const auto start = std::chrono::steady_clock::now();
      engine->Step(kFrame);
      const engine::FrameOutput& frame = output->Build();
      renderer->Paint(frame, canvas->Layout());
      SDL_RenderFlush(canvas->Renderer());
      const double frameMs = MillisecondsSince(start);
      ms += frameMs;
      const auto after = std::chrono::steady_clock::now();
      if (art)
        art->AfterFrame(frame, canvas->Layout(), screen,
                        sdl::ArtPreparer::kBusyFrameMs - frameMs - MillisecondsSince(after));
      artAfterMs += MillisecondsSince(after);
    }
    return ms;
  }
  // Entering a scene: it is loaded (as a button's press would, inside a
  // frame), then its first frames.
  double Enter(int scene) {
    const auto start = std::chrono::steady_clock::now();
    engine->LoadScene(scene);
    const double loadMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return loadMs + Frames(kEntryFrames);
  }
  // The player looks at the scene for a while: the art of the others gets ready.
  void Linger() {
    Frames(60);
    if (art) art->FinishAll(output->Last(), canvas->Layout(), screen);
  }
};

void EnterScenes(benchmark::State& state, bool prepared) {
  // Memory handed out as the game's own main sets it up.
  app::MapLargeBlocksWhole();
  double atStart = 0, map = 0, level = 0, mapAgain = 0, running = 0, onDemand = 0, readyPixels = 0,
         after = 0;
  for (auto _ : state) {
    Entry run;
    std::string error;
    if (!run.Open(prepared, &error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    if (run.art)
      atStart += run.art->PrepareActive(run.output->Build(), run.canvas->Layout(), run.screen).ms;
    const double mapMs = run.Frames(kEntryFrames);
    run.Linger();
    if (run.art)
      for (const auto& key : run.art->Wanted())
        readyPixels += static_cast<double>(key.width) * key.height;
    const double levelMs = run.Enter(run.engine->SceneIndex("Level01"));
    run.Linger();
    running += run.Frames(kEntryFrames);
    const double mapAgainMs = run.Enter(0);
    onDemand += static_cast<double>(run.renderer->Images().RasterisedOnDemand());
    after += run.artAfterMs;
    map += mapMs;
    level += levelMs;
    mapAgain += mapAgainMs;
    state.SetIterationTime((mapMs + levelMs + mapAgainMs) / 1000);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["art_at_start_ms"] = atStart / n;
  state.counters["map_ms"] = map / n;
  state.counters["level_from_map_ms"] = level / n;
  state.counters["map_again_ms"] = mapAgain / n;
  state.counters["running_ms"] = running / n;
  state.counters["art_after_frames_ms"] = after / n;
  state.counters["kept_ready_MB"] = readyPixels * 4 / 1e6 / n;
  // Pictures rasterised when first drawn, all the run long.
  state.counters["on_demand"] = onDemand / n;
}

void BM_SceneEntryUnprepared(benchmark::State& state) { EnterScenes(state, false); }
void BM_SceneEntryPrepared(benchmark::State& state) { EnterScenes(state, true); }
BENCHMARK(BM_SceneEntryUnprepared)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneEntryPrepared)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// One scene's forecast from its compiled objects, before it is loaded: what
// a scene change costs the game's thread for each scene it may lead to.
void BM_ArtForecast(benchmark::State& state, const char* scene) {
  game::RegisterGameTypes();
  engine::EngineConfig config;
  config.contentDir = PRICKLE_CONTENT_DIR;
  config.echoLog = false;
  engine::Engine game(std::move(config));
  game.LoadSceneList();
  // A level lays itself out for the screen it will be shown on.
  game.SetScreenSize({540, 960});
  const int index = game.SceneIndex(scene);
  sdl::ForecastNotes notes(app::ContentFoldersOf(game));
  engine::FrameOutput shown, later;
  for (auto _ : state) {
    if (!engine::BuildScenePicture(game, index, &shown, &later)) state.SkipWithError("no forecast");
    benchmark::DoNotOptimize(
        sdl::ForecastOf({index, shown.camera, shown.items, later.items}, notes));
  }
}
BENCHMARK_CAPTURE(BM_ArtForecast, Menu, "Menu")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ArtForecast, Level01, "Level01")->Unit(benchmark::kMillisecond);

}  // namespace
