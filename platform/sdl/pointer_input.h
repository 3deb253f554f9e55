#pragma once

#include <cstdint>
#include <vector>

#include "engine/frame_input.h"
#include "platform/sdl/view_layout.h"

union SDL_Event;

namespace sdl {

// Turns mouse and touch events into the engine's primary pointer, in view
// pixels. One press at a time: a second finger, or the mouse during a touch,
// is ignored until the first lifts. SDL's stand-in events (a mouse event made
// from a touch, a touch made from the mouse) are skipped, so a physical press
// counts once. Moves are only sent while pressed: a phone has no hover.
// The events are raw: the engine's frame hands them to the game's gestures.
class PointerInput {
public:
  // `window` is the size that touch coordinates (0..1) stretch over.
  void Handle(const SDL_Event& event, const ViewLayout& layout, engine::Vec2 window,
              std::vector<engine::PointerEvent>* out);
  // Ends a press the window will not hear the end of (focus lost).
  void Cancel(std::vector<engine::PointerEvent>* out);
  bool Pressed() const { return source_ != Source::None; }

private:
  enum class Source { None, Mouse, Finger };
  void Press(Source source, engine::Vec2 view, const ViewLayout& layout,
             std::vector<engine::PointerEvent>* out);
  void MoveTo(engine::Vec2 view, std::vector<engine::PointerEvent>* out);
  void Release(engine::Vec2 view, std::vector<engine::PointerEvent>* out);

  Source source_ = Source::None;
  std::int64_t finger_ = 0;
  std::int64_t touch_ = 0;
  engine::Vec2 last_;
};

}  // namespace sdl
