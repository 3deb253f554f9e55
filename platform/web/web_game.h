#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/mixer_audio.h"
#include "platform/sdl/pointer_input.h"
#include "platform/sdl/scene_renderer.h"
#include "platform/sdl/sdl_libraries.h"
#include "platform/sdl/view_layout.h"

namespace web {

// The game's own files as the page's data package lays them out in the
// browser's file system; the two fonts lie beside them in /fonts.
inline constexpr const char* kPackedContentDir = "/content";
void UsePackedFonts();

// How long the last frames took in the page, for the frame-cost figures.
struct FrameCost {
  int frames = 0;
  double stepMs = 0;  // the engine's frame step, summed over `frames`
  double drawMs = 0;  // drawing the scene, summed over `frames`
  double worstMs = 0;
};

// The phone's vibration, for the game's buzzes.
class PageHaptics final : public engine::Haptics {
public:
  void Buzz(int milliseconds) override;
};

// The game in the page's canvas: the engine with the player's store in the
// browser, SDL's drawing, sound and touch, one Frame per animation frame.
// The screen stays awake while a level or a tutorial is in play.
class WebGame {
public:
  // Null with the reason when the game cannot start.
  static std::unique_ptr<WebGame> Open(std::string* error);
  ~WebGame();

  void Frame();

  engine::Engine& Engine() { return *engine_; }
  const desktop::ViewLayout& Layout() const { return layout_; }
  // Costs since the last call.
  FrameCost TakeFrameCost();

private:
  WebGame() = default;
  void UpdateLayout();
  void KeepAwakeInPlay();

  std::unique_ptr<desktop::SdlLibraries> sdl_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<desktop::MixerAudio> audio_;
  PageHaptics haptics_;
  int awakeForScene_ = -1;
  std::unique_ptr<desktop::SceneRenderer> sceneRenderer_;
  desktop::PointerInput pointer_;
  desktop::ViewLayout layout_;
  engine::Vec2 windowSize_;
  double lastFrameMs_ = 0;
  bool firstFrameShown_ = false;
  FrameCost cost_;
};

}  // namespace web
