#pragma once

#include "engine/engine.h"
#include "engine/pointer_gestures.h"

namespace app {

// A player who keeps the board busy, for the frame-cost figures: a swap
// dragged every 40 frames (press, two moves, release, one frame each), the
// next one while the last one's cascade may still be falling, and the level
// started again before its moves can run out, so every frame is play. The
// drags are the ones the engine's gestures suggest, and go through them as a
// finger's would; an engine without gestures is not dragged on.
class BusyPlay {
public:
  explicit BusyPlay(std::uint64_t seed) : choices_(seed) {}

  // The next frame's input; `restart` says the level was started again
  // before it (a frame the figures leave out: it loads a scene).
  engine::FrameInput Next(engine::Engine& engine, bool* restart);
  int Drags() const { return drags_; }
  int Restarts() const { return restarts_; }

  static constexpr int kDragEvery = 40;
  static constexpr int kDragsPerPlay = 15;

private:
  engine::Random choices_;
  int frame_ = 0;
  int drags_ = 0, dragsThisPlay_ = 0, restarts_ = 0;
  bool dragging_ = false;
  engine::Vec2 from_, to_;
};

}  // namespace app
