/*
 * Input gathers in next_ until Frame hands it to the engine, steps once by the fixed time and
 * collects that step's sounds. Frames, Touch and RunUntil all go through Frame, so framesRun_
 * counts their frames too. After ReleaseEngine the runner holds no engine, so nothing that steps
 * or queries it may be called.
 */
#include "app/headless/runner.h"

#include <cmath>

namespace headless {

Runner::Runner(engine::EngineConfig config, float frameSeconds)
    : engine_(std::make_unique<engine::Engine>(std::move(config))),
      frameSeconds_(frameSeconds > 0 ? frameSeconds : 1.0f / 60.0f) {}

Runner::Runner(std::unique_ptr<engine::Engine> engine, float frameSeconds)
    : engine_(std::move(engine)), frameSeconds_(frameSeconds > 0 ? frameSeconds : 1.0f / 60.0f) {}

std::unique_ptr<engine::Engine> Runner::ReleaseEngine() { return std::move(engine_); }

void Runner::QueuePointer(engine::PointerEvent::Kind kind, engine::Vec2 screen) {
  engine::PointerEvent e{kind, screen};
  e.exact = true;
  next_.pointer.push_back(e);
  pointer_ = screen;
}

void Runner::QueueFinger(engine::PointerEvent::Kind kind, engine::Vec2 screen) {
  next_.pointer.push_back({kind, screen});
  pointer_ = screen;
}

void Runner::QueuePointerAtWorld(engine::PointerEvent::Kind kind, engine::Vec3 world) {
  QueuePointer(kind, engine_->WorldToScreen(world));
}

void Runner::QueueCall(std::function<void()> call) { engine_->QueueInputCall(std::move(call)); }

void Runner::Frame() {
  engine::FrameInput input;
  // Swapping with a fresh input empties the queue before the step, so an event queued during the
  // step waits for the next frame.
  std::swap(input, next_);
  input.dt = frameSeconds_;
  engine_->Step(input);
  engine_->TakeSounds(&sounds_);
  ++framesRun_;
}

void Runner::Frames(int count) {
  for (int i = 0; i < count; ++i) Frame();
}

int Runner::FramesFor(float seconds) const {
  if (seconds <= 0) return 0;
  // At 1/60 s a frame, 0.5 s gives 30 frames and 0.02 s gives 1.2, rounded to 1.
  return static_cast<int>(std::lround(static_cast<double>(seconds) / frameSeconds_));
}

void Runner::Touch(engine::PointerEvent::Kind kind, engine::Vec3 world) {
  QueuePointerAtWorld(kind, world);
  Frame();
}

bool Runner::RunUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    Frame();
  }
  // Tests once more, since the last frame may have met the condition.
  return done();
}

std::vector<engine::LayoutAidDraw::Box> Runner::LayoutAidBoxes() {
  engine::LayoutAidDraw draw;
  engine_->DrawLayoutAids(draw);
  return draw.boxes;
}

}  // namespace headless
