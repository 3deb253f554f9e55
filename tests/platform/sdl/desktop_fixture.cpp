/*
 * Loads scenes through the app's own session start and paints them with the real renderer onto an
 * offscreen canvas, whose pixels the checks then read. Draw builds both and paints the first
 * frame; Redraw paints later ones with that same renderer, which may reuse earlier painting, while
 * RedrawWhole makes it forget first.
 */
#include "tests/platform/sdl/desktop_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "app/common/content_folders.h"
#include "app/common/game_session.h"
#include "engine/frame_output_builder.h"

namespace sdl_test {

std::unique_ptr<engine::Engine> LoadScene(const std::string& scene, bool gameContent) {
  app::SessionSetup setup;
  setup.settings.contentDir = gameContent ? PRICKLE_CONTENT_DIR : TEST_CONTENT_DIR;
  if (!gameContent) setup.settings.extraContentDirs = {PRICKLE_CONTENT_DIR};
  setup.settings.echoLog = false;
  setup.scene = scene;
  std::string error;
  auto engine = app::StartSession(setup, &error);
  EXPECT_TRUE(engine) << error;
  return engine;
}

bool GameHasScene(const std::string& scene) {
  return std::filesystem::exists(std::string(PRICKLE_CONTENT_DIR) + "/scenes/" + scene + ".json");
}

SDL_Color Picture::At(int x, int y) const {
  SDL_Surface* s = canvas->Pixels();
  // The pitch is in bytes and a pixel takes four, so with rows of 2160 bytes pixel (2, 1) is
  // element 542. The point must lie inside the canvas.
  const Uint32 v = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
  SDL_Color c;
  SDL_GetRGBA(v, s->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

// A pixel counts once red, green or blue is more than 40 away: against 51, a value of 91 still
// passes and 92 counts.
int Picture::CountUnlike(int x0, int y0, int x1, int y1, SDL_Color c) const {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (!Near(At(x, y), c, 40)) ++n;
  return n;
}

Picture Draw(engine::Engine& engine, int width, int height) {
  Picture p;
  std::string error;
  p.canvas = sdl::OffscreenCanvas::Make(width, height, &error);
  EXPECT_TRUE(p.canvas) << error;
  sdl::FontFiles fonts;
  EXPECT_TRUE(sdl::FindFonts(&fonts, &error)) << error;
  // The renderer draws through the canvas's SDL renderer, so the canvas has to be made first.
  p.renderer = std::make_unique<sdl::SceneRenderer>(p.canvas->Renderer(), fonts,
                                                    app::ContentFoldersOf(engine), engine.GetLog());
  Redraw(p, engine, p.canvas->Layout());
  return p;
}

void Redraw(Picture& picture, engine::Engine& engine, const sdl::ViewLayout& layout) {
  engine::FrameOutput frame;
  engine::BuildPicture(engine, &frame);
  picture.renderer->Paint(frame, layout);
}

void RedrawWhole(Picture& picture, engine::Engine& engine, const sdl::ViewLayout& layout) {
  picture.renderer->Forget();
  Redraw(picture, engine, layout);
}

SDL_Point ViewPixel(engine::Engine& engine, engine::Vec3 world) {
  const engine::Vec2 v = engine.ActiveCamera()->WorldToScreen(world);
  // Rounds to the nearest pixel: 269.6 gives 270, where a plain cast would give 269.
  return {static_cast<int>(std::lround(v.x)), static_cast<int>(std::lround(v.y))};
}

bool SamePixels(Picture& a, Picture& b) {
  SDL_Surface* x = a.canvas->Pixels();
  SDL_Surface* y = b.canvas->Pixels();
  if (x->w != y->w || x->h != y->h) return false;
  // Rows are compared one by one because the pitch may exceed the width times four, and padding
  // must not count.
  for (int row = 0; row < x->h; ++row)
    if (std::memcmp(static_cast<Uint8*>(x->pixels) + row * x->pitch,
                    static_cast<Uint8*>(y->pixels) + row * y->pitch,
                    static_cast<size_t>(x->w) * 4) != 0)
      return false;
  return true;
}

// Alpha is not compared, and a difference equal to the tolerance still passes.
bool Near(SDL_Color a, SDL_Color b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

}  // namespace sdl_test
