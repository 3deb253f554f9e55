/*
 * Works out the scale and origin that centre a view in the drawable area.
 */
#include "platform/sdl/view_layout.h"

#include <algorithm>

namespace sdl {

ViewLayout FitView(engine::Vec2 view, engine::Vec2 output, engine::Vec2 window) {
  ViewLayout l;
  l.view = view;
  if (view.x <= 0 || view.y <= 0 || output.x <= 0 || output.y <= 0) return l;
  // The smaller ratio lets both sides fit: 540x960 in 1080x2400 gives 2, with bars of 240 pixels
  // above and below.
  l.scale = std::min(output.x / view.x, output.y / view.y);
  l.originX = (output.x - view.x * l.scale) / 2;
  l.originY = (output.y - view.y * l.scale) / 2;
  l.outputPerWindow = window.x > 0 ? output.x / window.x : 1;
  return l;
}

ViewLayout WindowShapedView(engine::Vec2 output, engine::Vec2 window) {
  const engine::Vec2 view = window.x > 0 && window.y > 0 ? window : output;
  return FitView(view, output, window);
}

}  // namespace sdl
