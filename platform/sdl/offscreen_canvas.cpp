/*
 * Draws into a surface in memory through SDL's software renderer and can save it as a PNG. Both
 * ways of reading the picture go through Pixels, which flushes the pending drawing first.
 */
#include "platform/sdl/offscreen_canvas.h"

#include <SDL.h>
#include <SDL_image.h>

namespace sdl {

std::unique_ptr<OffscreenCanvas> OffscreenCanvas::Make(int width, int height, std::string* error) {
  std::unique_ptr<OffscreenCanvas> c(new OffscreenCanvas());
  c->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kCanvasFormat);
  if (c->surface_) c->renderer_ = SDL_CreateSoftwareRenderer(c->surface_);
  // Without a surface renderer_ stays null as well, so this one test covers both steps.
  if (!c->renderer_) {
    *error = std::string("cannot make an offscreen picture: ") + SDL_GetError();
    return nullptr;
  }
  const engine::Vec2 size{static_cast<float>(width), static_cast<float>(height)};
  c->layout_ = WindowShapedView(size, size);
  return c;
}

OffscreenCanvas::~OffscreenCanvas() {
  // The renderer draws into the surface, so it is destroyed first.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

SDL_Surface* OffscreenCanvas::Pixels() const {
  SDL_RenderFlush(renderer_);  // drawing is batched until asked for
  return surface_;
}

bool OffscreenCanvas::SavePng(const std::string& file, std::string* error) const {
  if (IMG_SavePNG(Pixels(), file.c_str()) == 0) return true;
  *error = "cannot write " + file + ": " + IMG_GetError();
  return false;
}

}  // namespace sdl
