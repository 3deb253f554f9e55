#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/frame_output.h"
#include "platform/sdl/art_preparer.h"
#include "platform/sdl/game_session.h"
#include "platform/sdl/mixer_audio.h"
#include "platform/sdl/pointer_input.h"
#include "platform/sdl/scene_renderer.h"
#include "platform/sdl/sdl_libraries.h"
#include "platform/sdl/view_layout.h"

namespace sdl {

// Drives the engine in place of the window's own frame (a replay shown at
// its pace): it hears the keys and is handed each frame's real time; the
// window's title shows its status.
class FrameDriver {
public:
  virtual ~FrameDriver() = default;
  virtual void OnKey(SDL_Keycode key) = 0;
  virtual void Drive(engine::Engine& engine, double realSeconds) = 0;
  virtual std::string Status() const = 0;
};

struct WindowSetup {
  SessionSetup session;
  int width = 0, height = 0;  // 0: the view's size, shrunk to fit the screen
  bool vsync = true;          // false where something else paces frames (a browser)
  bool resizable = true;
  // Runs on the engine before the first frame (a script to replay); false with why.
  std::function<bool(std::unique_ptr<engine::Engine>&, std::string*)> beforeFirstFrame;
  // The game's gestures, registered with the engine, whose frames hand them
  // mouse and touch; they must outlive the window. Null: the events reach the
  // touch areas as they come.
  engine::PointerGestures* gestures = nullptr;
  // Null: the player plays. Else it steps the engine and the player's
  // touches are not passed on; it must outlive the window.
  FrameDriver* driver = nullptr;
  // Rasterise every scene's pictures ahead of need (the first scene's before
  // the first frame); off, each picture is rasterised when first drawn.
  bool prepareArt = true;
};

// How long frames took, for the frame-cost figures.
struct FrameCost {
  int frames = 0;
  double stepMs = 0;  // the engine's frame step, summed over `frames`
  double drawMs = 0;  // painting the frame output, summed over `frames`
  double worstMs = 0;
};

// The game in one window (a desktop window or the page's canvas): fonts,
// window, renderer, session and sound at start; each Frame pumps the events,
// clamps the frame time, steps the engine and paints and plays its frame output.
class GameWindow {
public:
  // Null with the reason when the game cannot start.
  static std::unique_ptr<GameWindow> Open(WindowSetup setup, std::string* error);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // One frame; false once the player has closed the window.
  bool Frame();
  // Waits out the rest of a frame when the screen does not pace frames.
  void WaitForNextFrame();

  engine::Engine& Engine() { return *engine_; }
  const ViewLayout& Layout() const { return layout_; }
  FrameCost TakeFrameCost();

private:
  GameWindow() = default;
  void UpdateLayout();
  SDL_Rect Output() const;
  bool Minimised() const;

  std::unique_ptr<SdlLibraries> sdl_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool vsync_ = false;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<MixerAudio> audio_;
  std::unique_ptr<engine::FrameOutputBuilder> output_;
  std::unique_ptr<SceneRenderer> painter_;
  std::unique_ptr<ArtPreparer> art_;
  PointerInput pointer_;
  ViewLayout layout_;
  engine::Vec2 windowSize_;
  Uint64 lastFrame_ = 0;
  Uint64 frameStart_ = 0;
  FrameCost cost_;
  FrameDriver* driver_ = nullptr;
  std::string shownStatus_;
};

}  // namespace sdl
