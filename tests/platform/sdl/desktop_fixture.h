#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/engine.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/offscreen_canvas.h"
#include "platform/sdl/scene_renderer.h"
#include "platform/sdl/view_layout.h"

namespace sdl_test {

// A scene of the desktop tests' own content (which borrows the game's), or
// of the game's content when `gameContent` is set.
std::unique_ptr<engine::Engine> LoadScene(const std::string& scene, bool gameContent = false);
bool GameHasScene(const std::string& scene);

// The engine's scene drawn at 540x960 by the real renderer.
struct Picture {
  std::unique_ptr<sdl::OffscreenCanvas> canvas;
  std::unique_ptr<sdl::SceneRenderer> renderer;
  SDL_Color At(int x, int y) const;
  // How many pixels of the box [x0, x1) x [y0, y1) differ clearly from `c`.
  int CountUnlike(int x0, int y0, int x1, int y1, SDL_Color c) const;
};
Picture Draw(engine::Engine& engine, int width = 540, int height = 960);
// Draws again into the same picture (frames after the first).
void Redraw(Picture& picture, engine::Engine& engine, const sdl::ViewLayout& layout);
// Draws again from nothing: the renderer forgets what the picture holds.
void RedrawWhole(Picture& picture, engine::Engine& engine, const sdl::ViewLayout& layout);

// Where a world point lands in the 540x960 view.
SDL_Point ViewPixel(engine::Engine& engine, engine::Vec3 world);

bool Near(SDL_Color a, SDL_Color b, int tolerance = 12);
// Every pixel of the two pictures alike, to the bit.
bool SamePixels(Picture& a, Picture& b);

}  // namespace sdl_test
