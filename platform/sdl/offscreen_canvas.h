#pragma once

#include <SDL_pixels.h>

#include <memory>
#include <string>

#include "platform/sdl/view_layout.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace sdl {

// What an offscreen canvas holds its pixels in.
constexpr Uint32 kCanvasFormat = SDL_PIXELFORMAT_ARGB8888;

// A picture in memory drawn by SDL's software renderer: the same bytes on
// every machine, with no window or display needed. The game's view is fitted
// into it as into a window of that size.
class OffscreenCanvas {
public:
  static std::unique_ptr<OffscreenCanvas> Make(int width, int height, std::string* error);
  ~OffscreenCanvas();
  OffscreenCanvas(const OffscreenCanvas&) = delete;
  OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

  SDL_Renderer* Renderer() const { return renderer_; }
  // ARGB8888 pixels of everything drawn so far.
  SDL_Surface* Pixels() const;
  ViewLayout Layout() const { return layout_; }
  bool SavePng(const std::string& file, std::string* error) const;

private:
  OffscreenCanvas() = default;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  ViewLayout layout_;
};

}  // namespace sdl
