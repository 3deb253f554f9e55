#include "platform/web/web_game.h"

#include <emscripten.h>

#include <algorithm>
#include <chrono>

#include "platform/sdl/game_session.h"
#include "platform/web/browser_page.h"

namespace web {

namespace {

constexpr engine::Vec2 kView{540, 960};
// A frame after the tab was in the background counts as this long at most,
// so the game does not jump ahead.
constexpr double kLongestFrameMs = 100;

}  // namespace

void PageHaptics::Buzz(int milliseconds) { Vibrate(milliseconds); }

void UsePackedFonts() {
  setenv("PRICKLE_FONT_SANS", "/fonts/sans.ttf", 1);
  setenv("PRICKLE_FONT_KOREAN", "/fonts/korean.ttf", 1);
}

std::unique_ptr<WebGame> WebGame::Open(std::string* error) {
  std::unique_ptr<WebGame> game(new WebGame());
  desktop::FontFiles fonts;
  if (!desktop::FindFonts(&fonts, error)) return nullptr;
  // Touches arrive as finger events and again as mouse events marked as
  // made from a touch; the pointer input keeps the finger and skips the copy.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  game->sdl_ = desktop::SdlLibraries::Open(SDL_INIT_VIDEO | SDL_INIT_EVENTS, error);
  if (!game->sdl_) return nullptr;
  // The page's style sizes the canvas to the whole window; SDL follows it.
  game->window_ = SDL_CreateWindow("Prickle", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                   static_cast<int>(kView.x), static_cast<int>(kView.y),
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!game->window_) {
    *error = std::string("cannot open the canvas: ") + SDL_GetError();
    return nullptr;
  }
  // No vsync flag: the browser's animation frames pace the loop already.
  game->renderer_ = SDL_CreateRenderer(game->window_, -1, SDL_RENDERER_ACCELERATED);
  if (!game->renderer_) game->renderer_ = SDL_CreateRenderer(game->window_, -1, 0);
  if (!game->renderer_) {
    *error = std::string("cannot draw into the canvas: ") + SDL_GetError();
    return nullptr;
  }

  desktop::SessionSetup setup;
  setup.contentDir = kPackedContentDir;
  setup.savedOnDisk = true;  // the browser's storage
  setup.seed =
      static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  setup.language = engine::ParseLocaleName(BrowserLanguage());
  setup.view = kView;
  game->engine_ = desktop::StartSession(setup, error);
  if (!game->engine_) return nullptr;
  engine::Engine& e = *game->engine_;
  // The browser keeps the sound locked until the first touch; the page
  // unlocks it then and silences it while the tab is hidden.
  game->audio_ = desktop::MixerAudio::Open(e, e.GetLog());
  if (game->audio_) {
    e.SetAudioOut(game->audio_.get());
    game->audio_->SetPaused(e.AudioPaused());
  }
  e.SetHaptics(&game->haptics_);
  game->sceneRenderer_ =
      std::make_unique<desktop::SceneRenderer>(game->renderer_, fonts, e.GetLog());
  game->lastFrameMs_ = emscripten_get_now();
  return game;
}

WebGame::~WebGame() {
  if (engine_) engine_->SetAudioOut(nullptr);
  if (engine_) engine_->SetHaptics(nullptr);
  audio_.reset();
  sceneRenderer_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

void WebGame::UpdateLayout() {
  int ow = 0, oh = 0, ww = 0, wh = 0;
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  SDL_GetWindowSize(window_, &ww, &wh);
  windowSize_ = {static_cast<float>(ww), static_cast<float>(wh)};
  layout_ = desktop::FitView(kView, {static_cast<float>(ow), static_cast<float>(oh)}, windowSize_);
}

void WebGame::Frame() {
  UpdateLayout();
  engine::FrameInput input;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
      pointer_.Cancel(&input.pointer);
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateLayout();
    pointer_.Handle(e, layout_, windowSize_, &input.pointer);
  }
  const double now = emscripten_get_now();
  input.dt = static_cast<float>(std::min(now - lastFrameMs_, kLongestFrameMs) / 1000.0);
  lastFrameMs_ = now;

  engine_->SetScreenSize(kView);
  engine_->Step(input);
  KeepAwakeInPlay();
  const double stepped = emscripten_get_now();
  sceneRenderer_->Draw(*engine_, layout_);
  SDL_RenderPresent(renderer_);
  const double drawn = emscripten_get_now();

  ++cost_.frames;
  cost_.stepMs += stepped - now;
  cost_.drawMs += drawn - stepped;
  cost_.worstMs = std::max(cost_.worstMs, drawn - now);
  if (!firstFrameShown_) {
    firstFrameShown_ = true;
    FirstFrameShown();
  }
}

void WebGame::KeepAwakeInPlay() {
  // Scene 0 is the level map; every other scene is a level or a tutorial,
  // where a timer may run while the player thinks.
  const int scene = engine_->ActiveSceneIndex();
  if (scene == awakeForScene_) return;
  awakeForScene_ = scene;
  KeepScreenAwake(scene > 0);
}

FrameCost WebGame::TakeFrameCost() {
  FrameCost taken = cost_;
  cost_ = FrameCost();
  return taken;
}

}  // namespace web
