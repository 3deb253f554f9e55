#pragma once

#include <SDL.h>

#include <cstdint>

#include "engine/frame_output.h"
#include "platform/sdl/view_layout.h"

namespace sdl {

// A tint's bytes as RGBA, each channel rounded as the painter tints a copy:
// the tint part of a picture's texture key, alike for painter and forecast.
std::uint32_t RgbaOf(engine::Color c);

// Where a frame's picture lands on the output and at what size it is asked
// for, in output pixels. The painter and the art forecast both place items
// through it, so a forecast asks for the very sizes the painter will.
class ArtPlacement {
public:
  ArtPlacement() = default;
  // `screen` is the whole output, `view` where the game's view lies on it.
  ArtPlacement(const engine::FrameCamera& camera, const ViewLayout& layout, SDL_Rect screen);

  struct Placed {
    engine::Vec2 center;
    float width = 0, height = 0;
  };
  // False when the picture is too small or wholly off the screen. The first
  // picture drawn (`bottom`) grows to cover the screen when it covers the view.
  bool PlaceImage(const engine::DrawItem& item, bool bottom, Placed* out) const;
  // Narrows an unturned placed picture to its part on the screen, on the
  // whole pixels it would cover: for a picture of one flat colour, whose
  // every part looks alike. False when none of it is on the screen.
  bool KeepOnScreenPart(Placed* at) const;
  engine::Vec2 ToOutput(engine::Vec3 world) const;
  // Output pixels per world unit.
  float Unit() const { return pixelsPerUnit_ * layout_.scale; }
  const SDL_Rect& Screen() const { return screen_; }

private:
  float BackdropCover(engine::Vec2 center, float w, float h) const;

  engine::Vec3 camera_;
  float pixelsPerUnit_ = 60;  // view pixels per world unit
  ViewLayout layout_;
  SDL_Rect screen_{};
  SDL_Rect view_{};
};

}  // namespace sdl
