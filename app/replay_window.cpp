#include "app/replay_window.h"

namespace app {

void ReplayWindow::OnKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_SPACE:
      stepper_.TogglePause();
      break;
    case SDLK_RIGHT:
    case SDLK_PERIOD:
      if (!stepper_.Paused()) stepper_.TogglePause();
      stepper_.StepFrame();
      break;
    case SDLK_n:
    case SDLK_RETURN:
      stepper_.NextMove();
      break;
    case SDLK_PLUS:
    case SDLK_EQUALS:
    case SDLK_KP_PLUS:
      stepper_.Faster();
      break;
    case SDLK_MINUS:
    case SDLK_KP_MINUS:
      stepper_.Slower();
      break;
    default:
      break;
  }
}

}  // namespace app
