#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/pointer_gestures.h"
#include "platform/sdl/game_window.h"

namespace web {

// The game's own files as the page's data package lays them out in the
// browser's file system; the two fonts lie beside them in /fonts.
inline constexpr const char* kPackedContentDir = "/content";
// Points the game at the packed fonts and names the files of the later
// package (the Korean font, the music) as coming later.
void UsePackedFonts();
// Marks the later package's files as in once the page has put them in place.
void TakeLaterFiles();

using FrameCost = sdl::FrameCost;

// The phone's vibration, for the game's buzzes.
class PageHaptics final : public engine::Haptics {
public:
  void Buzz(int milliseconds) override;
};

// The game in the page's canvas: the shared window with the player's store in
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
                                       sdl::FrameDriver* driver = nullptr,
                                       engine::PlayRecords* playRecords = nullptr);
  ~WebGame();

  void Frame();

  engine::Engine& Engine() { return window_->Engine(); }
  engine::PointerGestures& Gestures() { return *gestures_; }
  const sdl::ViewLayout& Layout() const { return window_->Layout(); }
  // Costs since the last call.
  FrameCost TakeFrameCost() { return window_->TakeFrameCost(); }

private:
  WebGame() = default;
  void KeepAwakeInPlay();
  bool HoldFirstFrame();

  std::unique_ptr<sdl::GameWindow> window_;
  engine::PointerGestures* gestures_ = nullptr;
  PageHaptics haptics_;
  int awakeForScene_ = -1;
  bool firstFrameShown_ = false;
  bool holding_ = false;
  std::chrono::steady_clock::time_point holdSince_;
};

}  // namespace web
