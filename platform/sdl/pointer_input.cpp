/*
 * Turns SDL mouse and finger events into one stream of Down, Move and Up events in view
 * coordinates. Handle filters and converts each event, then passes it to Press, MoveTo or Release.
 * source_ records which device holds the press and decides which later events count. last_ is the
 * position last sent: it drops repeated moves and lets Cancel end a press without an event of its
 * own.
 */
#include "platform/sdl/pointer_input.h"

#include <SDL.h>

namespace sdl {

using engine::PointerEvent;
using engine::Vec2;

void PointerInput::Press(Source source, Vec2 view, const ViewLayout& layout,
                         std::vector<PointerEvent>* out) {
  if (source_ != Source::None || !layout.InsideView(view)) return;  // bars are not the game
  source_ = source;
  last_ = view;
  out->push_back({PointerEvent::Kind::Down, view});
}

void PointerInput::MoveTo(Vec2 view, std::vector<PointerEvent>* out) {
  if (view == last_) return;
  last_ = view;
  out->push_back({PointerEvent::Kind::Move, view});
}

void PointerInput::Release(Vec2 view, std::vector<PointerEvent>* out) {
  // A changed position goes out as a Move first, so the Up comes where the last event left the
  // pointer.
  MoveTo(view, out);
  source_ = Source::None;
  out->push_back({PointerEvent::Kind::Up, view});
}

void PointerInput::Cancel(std::vector<PointerEvent>* out) {
  if (source_ != Source::None) Release(last_, out);
}

void PointerInput::Handle(const SDL_Event& e, const ViewLayout& layout, Vec2 window,
                          std::vector<PointerEvent>* out) {
  auto mouseAt = [&](int x, int y) {
    return layout.WindowToView({static_cast<float>(x), static_cast<float>(y)});
  };
  auto fingerAt = [&](float x, float y) {
    // Touch positions are fractions of the window: x = 0.5 in a window 800 wide becomes 400.
    return layout.WindowToView({x * window.x, y * window.y});
  };
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        Press(Source::Mouse, mouseAt(e.button.x, e.button.y), layout, out);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID && source_ == Source::Mouse)
        MoveTo(mouseAt(e.motion.x, e.motion.y), out);
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT &&
          source_ == Source::Mouse)
        Release(mouseAt(e.button.x, e.button.y), out);
      break;
    case SDL_FINGERDOWN:
      if (e.tfinger.touchId != SDL_MOUSE_TOUCHID && source_ == Source::None) {
        Press(Source::Finger, fingerAt(e.tfinger.x, e.tfinger.y), layout, out);
        // Press refuses a point outside the view, so the ids are stored only when it took the
        // finger.
        if (source_ == Source::Finger) {
          finger_ = e.tfinger.fingerId;
          touch_ = e.tfinger.touchId;
        }
      }
      break;
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Both ids must match, so another finger moving or lifting neither drags nor ends this
      // press.
      const bool ours =
          source_ == Source::Finger && e.tfinger.fingerId == finger_ && e.tfinger.touchId == touch_;
      if (!ours) break;
      const Vec2 at = fingerAt(e.tfinger.x, e.tfinger.y);
      if (e.type == SDL_FINGERUP)
        Release(at, out);
      else
        MoveTo(at, out);
      break;
    }
    default:
      break;
  }
}

}  // namespace sdl
