#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "app/common/game_loop.h"
#include "engine/engine.h"
#include "engine/pointer_gestures.h"
#include "platform/web/browser_page.h"

namespace app {

// The game in the page's canvas: the shared loop with the player's store in
// the browser, one Frame per animation frame. The screen stays awake while a
// level or a tutorial is in play. A first frame with a text that needs a font
// still to come waits for it (a few seconds at most) under the loading screen.
class WebGame {
public:
  // Null with the reason when the game cannot start. Touches go through the
  // game's `gestures`, which must outlive the game.
  // With a `driver` (a replay) the canvas shows what it plays, on a store of
  // its own; it must outlive the game. Without one, the plays the player
  // finishes go to `playRecords` when given (it must outlive the game).
  static std::unique_ptr<WebGame> Open(engine::PointerGestures& gestures, std::string* error,
                                       FrameDriver* driver = nullptr,
                                       engine::PlayRecords* playRecords = nullptr);
  ~WebGame();

  void Frame();

  engine::Engine& Engine() { return loop_->Engine(); }
  engine::PointerGestures& Gestures() { return *gestures_; }
  const sdl::ViewLayout& Layout() const { return loop_->Layout(); }
  // Costs since the last call.
  sdl::FrameCost TakeFrameCost() { return loop_->TakeFrameCost(); }

private:
  WebGame() = default;
  void KeepAwakeInPlay();
  bool HoldFirstFrame();

  std::unique_ptr<GameLoop> loop_;
  engine::PointerGestures* gestures_ = nullptr;
  web::PageHaptics haptics_;
  int awakeForScene_ = -1;
  bool firstFrameShown_ = false;
  bool holding_ = false;
  std::chrono::steady_clock::time_point holdSince_;
};

}  // namespace app
