#pragma once

#include "app/common/game_loop.h"
#include "tools/simulate/replay_stepper.h"

namespace app {

// What a person can ask of a replay being watched, by key or by the page's
// buttons.
enum class ReplayControl { kPauseOrGoOn, kStepFrame, kNextMove, kFaster, kSlower };

// A replay in the window: space pauses and goes on, the right arrow (or
// '.') steps one frame, N (or Enter) runs to the next move and stops there,
// '+' and '-' double and halve the speed.
class ReplayWindow : public FrameDriver {
public:
  explicit ReplayWindow(simulate::Replay replay) : stepper_(std::move(replay)) {}
  void OnKey(SDL_Keycode key) override;
  void Press(ReplayControl control);
  void Drive(engine::Engine& engine, double realSeconds) override {
    stepper_.Advance(engine, realSeconds);
  }
  std::string Status() const override { return stepper_.Status(); }
  bool Paused() const { return stepper_.Paused(); }
  double Speed() const { return stepper_.Speed(); }

private:
  simulate::ReplayStepper stepper_;
};

}  // namespace app
