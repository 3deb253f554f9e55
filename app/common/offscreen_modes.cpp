#include "app/common/offscreen_modes.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "app/common/busy_play.h"
#include "app/common/content_folders.h"
#include "app/common/game_session.h"
#include "engine/frame_output_builder.h"
#include "platform/sdl/art_preparer.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/offscreen_canvas.h"
#include "platform/sdl/scene_renderer.h"
#include "platform/sdl/sdl_libraries.h"

namespace app {

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kViewW = static_cast<int>(sdl::kViewSize.x),
              kViewH = static_cast<int>(sdl::kViewSize.y);

// Everything an offscreen run needs, in the order it must be torn down.
struct Offscreen {
  std::unique_ptr<sdl::SdlLibraries> sdl;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<sdl::OffscreenCanvas> canvas;
  std::unique_ptr<sdl::SceneRenderer> renderer;
  engine::FrameOutput frame;  // the picture only: nothing is heard offscreen

  void Paint() {
    engine::BuildPicture(*engine, &frame);
    renderer->Paint(frame, canvas->Layout());
  }
};

bool StartOffscreen(const Options& o, Offscreen* run) {
  std::string error;
  sdl::FontFiles fonts;
  if (!sdl::FindFonts(&fonts, &error)) {
    std::fprintf(stderr, "prickle: %s\n", error.c_str());
    return false;
  }
  run->sdl = sdl::SdlLibraries::Open(SDL_INIT_EVENTS, &error);
  // A screenshot may be taken at a phone's size; the bench keeps the view's.
  const bool phone = o.benchFrames == 0 && o.screenW > 0;
  if (run->sdl)
    run->canvas =
        sdl::OffscreenCanvas::Make(phone ? o.screenW : kViewW, phone ? o.screenH : kViewH, &error);
  if (!run->canvas) {
    std::fprintf(stderr, "prickle: %s\n", error.c_str());
    return false;
  }
  SessionSetup setup = SessionOf(o);
  setup.settings.screenSize = run->canvas->Layout().view;
  run->engine = StartSession(setup, &error);
  if (!run->engine) {
    std::fprintf(stderr, "prickle: %s\n", error.c_str());
    return false;
  }
  run->renderer = std::make_unique<sdl::SceneRenderer>(
      run->canvas->Renderer(), fonts, ContentFoldersOf(*run->engine), run->engine->GetLog());
  return true;
}

double Milliseconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

struct Spread {
  double mean = 0, median = 0, p95 = 0, max = 0;
};

Spread SpreadOf(std::vector<double> v) {
  Spread s;
  if (v.empty()) return s;
  std::sort(v.begin(), v.end());
  for (double x : v) s.mean += x;
  s.mean /= static_cast<double>(v.size());
  s.median = v[v.size() / 2];
  s.p95 = v[std::min(v.size() - 1, v.size() * 95 / 100)];
  s.max = v.back();
  return s;
}

void PrintSpread(const char* what, const Spread& s) {
  std::printf("  %-8s mean %.3f ms  median %.3f ms  p95 %.3f ms  max %.3f ms\n", what, s.mean,
              s.median, s.p95, s.max);
}

}  // namespace

int RunScreenshot(const Options& o, const ScriptPlayer& playScript) {
  if (!o.script.empty() && !playScript) {
    std::fprintf(stderr, "prickle: this build cannot play scripts\n");
    return 2;
  }
  Offscreen run;
  if (!StartOffscreen(o, &run)) return 1;
  if (!o.script.empty()) {
    std::string error;
    if (!playScript(run.engine, o.script, &error)) {
      std::fprintf(stderr, "prickle: %s\n", error.c_str());
      return 1;
    }
  }
  for (int i = 0; i < o.frames; ++i) run.engine->Step(kFrame);
  // Drawn twice: the second time every picture has a texture of its exact size.
  run.Paint();
  run.Paint();
  std::string error;
  if (!run.canvas->SavePng(o.screenshot, &error)) {
    std::fprintf(stderr, "prickle: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

int RunBench(const Options& o, engine::PointerGestures& gestures) {
  Offscreen run;
  if (!StartOffscreen(o, &run)) return 1;
  engine::Engine& e = *run.engine;
  // The game's window prepares the art as the bench does: the first scene's
  // before the first frame, the rest on worker threads.
  const SDL_Rect screen{0, 0, kViewW, kViewH};
  sdl::ArtPreparer art(run.renderer->Images(), ContentFoldersOf(e), sdl::ArtPreparer::WorkersHere(),
                       &run.renderer->Texts());
  // As the window's: the frames bring the previews the art is prepared from.
  engine::FrameOutputBuilder output(e, engine::FrameOutputBuilder::Previews::Yes);
  const sdl::ArtPreparer::Figures atStart =
      art.PrepareActive(output.Build(), run.canvas->Layout(), screen);
  e.SetPointerGestures(&gestures);
  BusyPlay play(o.seed);
  std::vector<double> logic, drawing, total, loadTimes;
  double artAfter = 0,
         artWorst = 0;  // art prepared and turns kept after frames; the longest frame with it
  for (int frame = 0; frame < o.benchFrames; ++frame) {
    bool reload = false;
    const engine::FrameInput input = play.Next(e, &reload);
    const auto t0 = std::chrono::steady_clock::now();
    e.Step(input);
    const auto t1 = std::chrono::steady_clock::now();
    const engine::FrameOutput& shown = output.Build();
    run.renderer->Paint(shown, run.canvas->Layout());
    SDL_RenderFlush(run.canvas->Renderer());
    const auto t2 = std::chrono::steady_clock::now();
    // As the window does, in the frame's spare time (the page, with no
    // threads, does the work itself then): counted apart, since it delays no
    // frame that is shorter than a 60th of a second with it.
    run.renderer->AfterFrame(sdl::ArtPreparer::kBusyFrameMs -
                             Milliseconds(std::chrono::steady_clock::now() - t0));
    art.AfterFrame(
        shown, run.canvas->Layout(), screen,
        sdl::ArtPreparer::kBusyFrameMs - Milliseconds(std::chrono::steady_clock::now() - t0));
    const double spare = Milliseconds(std::chrono::steady_clock::now() - t2);
    artAfter += spare;
    artWorst = std::max(artWorst, spare + Milliseconds(t2 - t0));
    if (reload) {
      loadTimes.push_back(Milliseconds(t2 - t0));
      continue;
    }
    logic.push_back(Milliseconds(t1 - t0));
    drawing.push_back(Milliseconds(t2 - t1));
    total.push_back(Milliseconds(t2 - t0));
  }
  // The first frames are reported apart: without art prepared they would
  // rasterise every picture.
  constexpr size_t kWarmUp = 10;
  const size_t warm = std::min(kWarmUp, total.size());
  double warmUp = 0;
  for (size_t i = 0; i < warm; ++i) warmUp += total[i];
  auto steady = [&](const std::vector<double>& v) {
    return SpreadOf(std::vector<double>(v.begin() + static_cast<long>(warm), v.end()));
  };
  std::printf(
      "prickle bench: scene %s, %d frames at %dx%d (software renderer), %d swaps dragged, "
      "%d restarts\n",
      e.ActiveSceneName().c_str(), o.benchFrames, kViewW, kViewH, play.Drags(), play.Restarts());
  std::printf("  art before the first frame: %.1f ms (%d pictures rasterised)\n", atStart.ms,
              atStart.pictures);
  std::printf("  first %zu frames: %.1f ms together (art prepared ahead)\n", warm, warmUp);
  std::printf(
      "  art prepared and large turns kept after frames: %.1f ms in all; the longest frame "
      "with it %.3f ms\n",
      artAfter, artWorst);
  PrintSpread("logic", steady(logic));
  PrintSpread("drawing", steady(drawing));
  PrintSpread("total", steady(total));
  if (!loadTimes.empty()) PrintSpread("restart", SpreadOf(loadTimes));
  std::printf(
      "  last frame: %zu texture copies (%zu left as the frame before painted them), %zu live "
      "objects\n",
      run.renderer->LastCommandCount(), run.renderer->LastReusedCount(), e.LiveObjectCount());
  return 0;
}

}  // namespace app
