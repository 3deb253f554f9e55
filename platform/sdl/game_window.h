#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/frame_output.h"
#include "engine/log.h"
#include "platform/sdl/art_preparer.h"
#include "platform/sdl/content_files.h"
#include "platform/sdl/mixer_audio.h"
#include "platform/sdl/pointer_input.h"
#include "platform/sdl/scene_renderer.h"
#include "platform/sdl/sdl_libraries.h"
#include "platform/sdl/view_layout.h"

namespace sdl {

struct WindowSetup {
  int width = 0, height = 0;  // 0: the view's size, shrunk to fit the screen
  bool vsync = true;          // false where something else paces frames (a browser)
  bool resizable = true;
  // Rasterise every scene's pictures ahead of need (the first scene's before
  // the first frame, Begin); off, each picture is rasterised when first drawn.
  bool prepareArt = true;
};

// What the window heard since the last frame, as it came: the program makes
// of it the engine's input.
struct WindowInput {
  double seconds = 0;  // real time since the last frame's input
  engine::Vec2 view;   // the game's view now, in view pixels (the window may have been resized)
  // Mouse and touch, one press at a time, in view pixels (PointerInput).
  std::vector<engine::PointerEvent> pointer;
  std::vector<SDL_Keycode> keys;  // pressed, in order
  bool hidden = false;            // hidden, minimised or sent to the background
  bool closed = false;            // the player closed the window
};

// How long frames took, for the frame-cost figures.
struct FrameCost {
  int frames = 0;
  double stepMs = 0;  // from the input handed out to the frame output handed in, summed
  double drawMs = 0;  // painting the frame output, summed over `frames`
  double worstMs = 0;
};

// The game's window (a desktop window or the page's canvas): fonts, window,
// renderer and sound at start; each frame it hands out what it heard
// (TakeInput) and paints and plays the frame output it is handed (Present).
// It holds no engine: it knows the game only by its frame outputs.
class GameWindow {
public:
  // Null with the reason when the window cannot open. Its pictures and sounds
  // are found in `folders`; what goes wrong with them is written to `log`,
  // which must outlive the window.
  static std::unique_ptr<GameWindow> Open(const WindowSetup& setup, const ContentFolders& folders,
                                          engine::Log& log, std::string* error);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // Before the first frame, with art prepared ahead: the first output's
  // sounds start (the music the first scene starts) and its art is made.
  void Begin(const engine::FrameOutput& first);
  // A frame starts: the events since the last one.
  WindowInput TakeInput();
  // The frame ends: its output played and painted, then the art to come
  // prepared in the frame's spare time.
  void Present(const engine::FrameOutput& frame);
  // Waits out the rest of a frame when the screen does not pace frames.
  void WaitForNextFrame();
  void SetTitle(const std::string& title);

  bool PreparesArt() const { return art_ != nullptr; }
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
  std::unique_ptr<MixerAudio> audio_;
  std::unique_ptr<SceneRenderer> painter_;
  std::unique_ptr<ArtPreparer> art_;
  PointerInput pointer_;
  ViewLayout layout_;
  engine::Vec2 windowSize_;
  Uint64 lastFrame_ = 0;
  Uint64 frameStart_ = 0;
  FrameCost cost_;
};

}  // namespace sdl
