#include "platform/web/web_game.h"

#include <chrono>
#include <cstdlib>

#include "platform/web/browser_page.h"

namespace web {

void PageHaptics::Buzz(int milliseconds) { Vibrate(milliseconds); }

void UsePackedFonts() {
  setenv("PRICKLE_FONT_SANS", "/fonts/sans.ttf", 1);
  setenv("PRICKLE_FONT_KOREAN", "/fonts/korean.ttf", 1);
}

std::unique_ptr<WebGame> WebGame::Open(engine::PointerGestures& gestures, std::string* error) {
  std::unique_ptr<WebGame> game(new WebGame());
  sdl::WindowSetup setup;
  setup.session.contentDir = kPackedContentDir;
  setup.session.savedOnDisk = true;  // the browser's storage
  setup.session.seed =
      static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  setup.session.language = engine::ParseLocaleName(BrowserLanguage());
  // The browser's animation frames pace the loop; the page's style sizes the
  // canvas to the whole window and SDL follows it.
  setup.vsync = false;
  setup.gestures = &gestures;
  game->gestures_ = &gestures;
  game->window_ = sdl::GameWindow::Open(std::move(setup), error);
  if (!game->window_) return nullptr;
  game->Engine().SetHaptics(&game->haptics_);
  MarkStartup("gameReadyMs");
  return game;
}

WebGame::~WebGame() {
  if (window_) Engine().SetHaptics(nullptr);
}

void WebGame::Frame() {
  window_->Frame();
  KeepAwakeInPlay();
  if (!firstFrameShown_) {
    firstFrameShown_ = true;
    FirstFrameShown();
  }
}

void WebGame::KeepAwakeInPlay() {
  // Scene 0 is the level map; every other scene is a level or a tutorial,
  // where a timer may run while the player thinks.
  const int scene = Engine().ActiveSceneIndex();
  if (scene == awakeForScene_) return;
  awakeForScene_ = scene;
  KeepScreenAwake(scene > 0);
}

}  // namespace web
