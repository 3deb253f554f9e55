/*
 * Turns keys and direct control requests into calls on one stepper; OnKey goes through Press, so
 * both routes act alike.
 */
#include "app/replay_window.h"

namespace app {

void ReplayWindow::Press(ReplayControl control) {
  switch (control) {
    case ReplayControl::kPauseOrGoOn:
      stepper_.TogglePause();
      break;
    case ReplayControl::kStepFrame:
      // TogglePause flips the state, so it is called only while the replay runs; on a paused one
      // it would set it going again.
      if (!stepper_.Paused()) stepper_.TogglePause();
      stepper_.StepFrame();
      break;
    case ReplayControl::kNextMove:
      stepper_.NextMove();
      break;
    case ReplayControl::kFaster:
      stepper_.Faster();
      break;
    case ReplayControl::kSlower:
      stepper_.Slower();
      break;
  }
}

void ReplayWindow::OnKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_SPACE:
      Press(ReplayControl::kPauseOrGoOn);
      break;
    case SDLK_RIGHT:
    case SDLK_PERIOD:
      Press(ReplayControl::kStepFrame);
      break;
    case SDLK_n:
    case SDLK_RETURN:
      Press(ReplayControl::kNextMove);
      break;
    case SDLK_PLUS:
    // '=' shares its key with '+' on many keyboards, so this works without Shift.
    case SDLK_EQUALS:
    case SDLK_KP_PLUS:
      Press(ReplayControl::kFaster);
      break;
    case SDLK_MINUS:
    case SDLK_KP_MINUS:
      Press(ReplayControl::kSlower);
      break;
    default:
      break;
  }
}

}  // namespace app
