/*
 * Counts frames in cycles of 40 and spreads one suggested drag over phases 0 to 3, one pointer
 * event a frame. Other frames carry only the time step.
 */
#include "app/common/busy_play.h"

namespace app {

engine::FrameInput BusyPlay::Next(engine::Engine& e, bool* restart) {
  engine::FrameInput input;
  input.dt = 1.0f / 60.0f;
  const int phase = frame_++ % kDragEvery;
  *restart = false;
  // The restart uses up this cycle's drag: dragging_ is already false here, so the next one can
  // start only 40 frames later.
  if (phase == 0 && dragsThisPlay_ == kDragsPerPlay) {
    *restart = true;
    dragsThisPlay_ = 0;
    e.LoadScene(e.ActiveSceneIndex());
    ++restarts_;
  } else if (phase == 0) {
    engine::PointerGestures* gestures = e.GetPointerGestures();
    dragging_ = gestures && gestures->SuggestDrag(e, choices_, &from_, &to_);
  }
  if (!dragging_) return input;
  using K = engine::PointerEvent::Kind;
  const engine::Vec2 mid{(from_.x + to_.x) / 2, (from_.y + to_.y) / 2};
  if (phase == 0) input.pointer.push_back({K::Down, from_});
  if (phase == 1) input.pointer.push_back({K::Move, mid});
  if (phase == 2) input.pointer.push_back({K::Move, to_});
  if (phase == 3) {
    input.pointer.push_back({K::Up, to_});
    ++drags_;
    ++dragsThisPlay_;
    dragging_ = false;
  }
  return input;
}

}  // namespace app
