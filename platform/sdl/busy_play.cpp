/*
 * Plays scripted drags: at the start of each cycle of kDragEvery frames a drag is asked for, then
 * pressed, moved halfway, brought to its end and released on four consecutive frames. After
 * kDragsPerPlay releases the active scene is loaded afresh.
 */
#include "platform/sdl/busy_play.h"

namespace sdl {

engine::FrameInput BusyPlay::Next(engine::Engine& e, bool* restart) {
  engine::FrameInput input;
  input.dt = 1.0f / 60.0f;
  const int phase = frame_++ % kDragEvery;
  *restart = false;
  // Only releases are counted, so a cycle that found no drag brings the restart no nearer.
  if (phase == 0 && dragsThisPlay_ == kDragsPerPlay) {
    *restart = true;
    dragsThisPlay_ = 0;
    e.LoadScene(e.ActiveSceneIndex());
    ++restarts_;
  } else if (phase == 0) {
    dragging_ = gestures_.SuggestDrag(e, choices_, &from_, &to_);
  }
  if (!dragging_) return input;
  using K = engine::PointerEvent::Kind;
  const engine::Vec2 mid{(from_.x + to_.x) / 2, (from_.y + to_.y) / 2};
  if (phase == 0) gestures_.Feed(e, {K::Down, from_}, 0, &input.pointer);
  if (phase == 1) gestures_.Feed(e, {K::Move, mid}, 0, &input.pointer);
  if (phase == 2) gestures_.Feed(e, {K::Move, to_}, 0, &input.pointer);
  if (phase == 3) {
    gestures_.Feed(e, {K::Up, to_}, 0, &input.pointer);
    ++drags_;
    ++dragsThisPlay_;
    dragging_ = false;
  }
  return input;
}

}  // namespace sdl
