#include "tools/simulate/replay_stepper.h"

#include <algorithm>
#include <cstdio>

#include "tools/simulate/level_swap.h"

namespace simulate {

namespace {
constexpr double kSlowest = 0.125, kFastest = 16;
// A window that stalls (a drag of the window) does not make up for it all at once.
constexpr double kMostSecondsAtOnce = 0.25;
constexpr int kMostStepsAtOnce = 600;
}  // namespace

void ReplayStepper::NextMove() {
  if (next_ < replay_.moves.size()) runToFrame_ = replay_.moves[next_].frame + 1;
}

void ReplayStepper::Faster() { speed_ = std::min(kFastest, speed_ * 2); }
void ReplayStepper::Slower() { speed_ = std::max(kSlowest, speed_ / 2); }

void ReplayStepper::OneFrame(engine::Engine& e) {
  while (next_ < replay_.moves.size() && replay_.moves[next_].frame <= frame_) {
    const Move m = replay_.moves[next_++].move;
    if (replay_.inFrame) {
      e.QueueInputCall([&e, m] { MakeSwap(e, m); });
    } else if (!MakeSwap(e, m) && problem_.empty()) {
      problem_ = "the board refused move " + std::to_string(next_) + " of the replay";
    }
  }
  e.Step(StepSeconds(replay_, frame_));
  ++frame_;
}

void ReplayStepper::Advance(engine::Engine& e, double seconds) {
  if (!started_) {
    started_ = true;
    std::string why;
    if (!LoadReplayLevel(e, replay_, &why)) problem_ = why;
  }
  long long frames = framesOwed_;
  framesOwed_ = 0;
  if (runToFrame_ > frame_) {
    // Up to the next move at eight times the pace, then paused there.
    frames += std::max<long long>(1, static_cast<long long>(8 * seconds / replay_.frameSeconds));
    frames = std::min(frames, runToFrame_ - frame_);
    if (frame_ + frames >= runToFrame_) {
      runToFrame_ = -1;
      paused_ = true;
    }
  } else if (!paused_) {
    // Each step when the real time it lasted has passed (a person's steps
    // of no game time, a pause's, at once).
    owedSeconds_ += std::min(seconds, kMostSecondsAtOnce) * speed_;
    for (long long i = 0; i < frames; ++i) OneFrame(e);
    // A long pause of the person's is many such steps: they run over a few frames.
    for (int steps = 0; steps < kMostStepsAtOnce && owedSeconds_ >= StepSeconds(replay_, frame_);
         ++steps) {
      owedSeconds_ -= StepSeconds(replay_, frame_);
      OneFrame(e);
    }
    return;
  }
  for (long long i = 0; i < frames; ++i) OneFrame(e);
}

std::string ReplayStepper::Status() const {
  char text[200];
  std::snprintf(text, sizeof text, "replay %s, move %zu of %zu, frame %lld, %s",
                replay_.scene.c_str(), next_, replay_.moves.size(), frame_,
                paused_ ? "paused" : (speed_ == 1 ? "real pace" : "x speed"));
  std::string status = text;
  if (!paused_ && speed_ != 1) {
    std::snprintf(text, sizeof text, "%g", speed_);
    status.replace(status.rfind("x speed"), 7, std::string(text) + "x");
  }
  if (!problem_.empty()) status += " — " + problem_;
  return status;
}

}  // namespace simulate
