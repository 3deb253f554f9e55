#include "app/common/game_loop.h"

#include <algorithm>
#include <utility>

#include "app/common/content_folders.h"

namespace app {

namespace {

// A frame after a stall (a dragged window, a breakpoint, a tab in the
// background) counts as this long at most, so the game does not jump ahead.
constexpr double kLongestFrame = 0.1;

}  // namespace

std::unique_ptr<GameLoop> GameLoop::Open(LoopSetup setup, std::string* error) {
  std::unique_ptr<GameLoop> loop(new GameLoop());
  loop->engine_ = MakeSessionEngine(setup.session, error);
  if (!loop->engine_) return nullptr;
  engine::Engine& e = *loop->engine_;
  loop->window_ = sdl::GameWindow::Open(setup.window, ContentFoldersOf(e), e.GetLog(), error);
  if (!loop->window_) return nullptr;
  // Every scene lays itself out for the window's shape, the first one too.
  e.SetScreenSize(loop->window_->Layout().view);
  // Made before the first scene's creation steps, so that the music they
  // start is heard from the first frame.
  loop->output_ = std::make_unique<engine::FrameOutputBuilder>(
      e, setup.window.prepareArt ? engine::FrameOutputBuilder::Previews::Yes
                                 : engine::FrameOutputBuilder::Previews::No);
  if (!LoadFirstScene(e, setup.session, error)) return nullptr;
  if (setup.beforeFirstFrame) {
    if (!setup.beforeFirstFrame(loop->engine_, error)) return nullptr;
    // The window opens where the script ended, to the music playing there.
    loop->output_->CatchUp();
  }
  loop->engine_->SetPointerGestures(setup.gestures);
  loop->driver_ = setup.driver;
  // The first output, before the first frame: the first scene's art and its
  // sounds come with it.
  loop->window_->Begin(loop->output_->Build());
  return loop;
}

bool GameLoop::Frame() {
  sdl::WindowInput heard = window_->TakeInput();
  // A hidden game may be ended by the system without a word: the progress
  // it keeps in memory is offered to the storage now.
  if (heard.hidden) engine_->Store().OfferKeptWrites();
  engine::FrameInput input;
  input.dt = static_cast<float>(std::min(heard.seconds, kLongestFrame));
  engine_->SetScreenSize(heard.view);
  if (driver_) {
    // A driven window shows what its driver plays: the player's touches wait.
    for (SDL_Keycode key : heard.keys) driver_->OnKey(key);
    driver_->Drive(*engine_, input.dt);
    if (std::string status = driver_->Status(); status != shownStatus_) {
      window_->SetTitle("Prickle — " + status);
      shownStatus_ = std::move(status);
    }
  } else {
    input.pointer = std::move(heard.pointer);
    engine_->Step(input);
  }
  window_->Present(output_->Build());
  return !heard.closed;
}

}  // namespace app
