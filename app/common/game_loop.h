#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "app/common/game_session.h"
#include "engine/engine.h"
#include "engine/frame_output_builder.h"
#include "engine/pointer_gestures.h"
#include "platform/sdl/game_window.h"

namespace app {

// Plays the engine in place of the player (a replay shown at its pace): it
// hears the window's keys and is handed each frame's real time; the window's
// title shows its status.
class FrameDriver {
public:
  virtual ~FrameDriver() = default;
  virtual void OnKey(SDL_Keycode key) = 0;
  virtual void Drive(engine::Engine& engine, double realSeconds) = 0;
  virtual std::string Status() const = 0;
};

struct LoopSetup {
  SessionSetup session;
  sdl::WindowSetup window;
  // Runs on the engine before the first frame (a script to replay); false with why.
  std::function<bool(std::unique_ptr<engine::Engine>&, std::string*)> beforeFirstFrame;
  // The game's gestures, registered with the engine, whose frames hand them
  // mouse and touch; they must outlive the loop. Null: the events reach the
  // touch areas as they come.
  engine::PointerGestures* gestures = nullptr;
  // Null: the player plays. Else it steps the engine and the player's
  // touches are not passed on; it must outlive the loop.
  FrameDriver* driver = nullptr;
};

// The game in a window (a desktop window or the page's canvas): it makes the
// engine and the window, and each frame hands the window's input to the
// engine, steps it and hands its frame output back to the window.
class GameLoop {
public:
  // Null with the reason when the game cannot start.
  static std::unique_ptr<GameLoop> Open(LoopSetup setup, std::string* error);
  GameLoop(const GameLoop&) = delete;
  GameLoop& operator=(const GameLoop&) = delete;

  // One frame; false once the player has closed the window.
  bool Frame();
  void WaitForNextFrame() { window_->WaitForNextFrame(); }

  engine::Engine& Engine() { return *engine_; }
  const sdl::ViewLayout& Layout() const { return window_->Layout(); }
  // The window's frame costs since the last call.
  sdl::FrameCost TakeFrameCost() { return window_->TakeFrameCost(); }

private:
  GameLoop() = default;

  // Torn down in the reverse order: the window, whose painter writes to the
  // engine's log, goes first, and the builder before the engine it reads.
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::FrameOutputBuilder> output_;
  std::unique_ptr<sdl::GameWindow> window_;
  FrameDriver* driver_ = nullptr;
  std::string shownStatus_;
};

}  // namespace app
