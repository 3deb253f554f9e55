#pragma once

#include "engine/math.h"

namespace sdl {

// The window's size at start, and the view of the frame-cost bench: a phone
// upright.
inline constexpr engine::Vec2 kViewSize{540, 960};

// Where the game's view sits in a window: scaled to fit and centred, with
// bars on the sides that do not match its proportions (FitView), or of the
// window's own shape (WindowShapedView).
struct ViewLayout {
  engine::Vec2 view = kViewSize;   // the game's view in view pixels
  float originX = 0, originY = 0;  // the view's top-left corner in output pixels
  float scale = 1;                 // output pixels per view pixel
  float outputPerWindow = 1;       // output pixels per window coordinate (high-DPI)

  engine::Vec2 ViewToOutput(engine::Vec2 p) const {
    return {originX + p.x * scale, originY + p.y * scale};
  }
  // A window coordinate (mouse position) in view pixels.
  engine::Vec2 WindowToView(engine::Vec2 w) const {
    return {(w.x * outputPerWindow - originX) / scale, (w.y * outputPerWindow - originY) / scale};
  }
  bool InsideView(engine::Vec2 p) const {
    return p.x >= 0 && p.y >= 0 && p.x < view.x && p.y < view.y;
  }
};

// `output` is the drawable size in pixels, `window` the size that mouse and
// touch coordinates refer to; they differ on high-DPI screens.
ViewLayout FitView(engine::Vec2 view, engine::Vec2 output, engine::Vec2 window);

// The view of the window's own shape, in window coordinates (a phone's
// points, a page's CSS pixels): the engine's screen, which every scene lays
// itself out for, upright, on its side or square.
ViewLayout WindowShapedView(engine::Vec2 output, engine::Vec2 window);

}  // namespace sdl
