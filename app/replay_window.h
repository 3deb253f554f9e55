#pragma once

#include "platform/sdl/game_window.h"
#include "tools/simulate/replay_stepper.h"

namespace app {

// A replay in the window: space pauses and goes on, the right arrow (or
// '.') steps one frame, N (or Enter) runs to the next move and stops there,
// '+' and '-' double and halve the speed.
class ReplayWindow : public sdl::FrameDriver {
public:
  explicit ReplayWindow(simulate::Replay replay) : stepper_(std::move(replay)) {}
  void OnKey(SDL_Keycode key) override;
  void Drive(engine::Engine& engine, double realSeconds) override {
    stepper_.Advance(engine, realSeconds);
  }
  std::string Status() const override { return stepper_.Status(); }

private:
  simulate::ReplayStepper stepper_;
};

}  // namespace app
