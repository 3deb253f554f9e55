#include "app/web/web_game.h"

#include <chrono>
#include <string>

#include "platform/sdl/later_files.h"
#include "platform/services/system_language.h"
#include "platform/web/packed_content.h"

namespace app {

namespace {

// Longest a first frame waits for a late font a text of it needs; a slower
// network shows the text in the other face until the font is in.
constexpr auto kLongestHold = std::chrono::seconds(6);

}  // namespace

std::unique_ptr<WebGame> WebGame::Open(engine::PointerGestures& gestures, std::string* error,
                                       FrameDriver* driver, engine::PlayRecords* playRecords) {
  std::unique_ptr<WebGame> game(new WebGame());
  LoopSetup setup;
  setup.session.settings.contentDir = web::kPackedContentDir;
  setup.session.savedOnDisk = !driver;  // the browser's storage, but for a replay
  if (!driver) setup.session.playRecords = playRecords;
  setup.session.settings.seed =
      static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  setup.session.settings.language = services::ParseLocaleName(web::BrowserLanguage());
  // The browser's animation frames pace the loop; the page's style sizes the
  // canvas to the whole window and SDL follows it.
  setup.window.vsync = false;
  setup.gestures = &gestures;
  setup.driver = driver;
  game->gestures_ = &gestures;
  game->loop_ = GameLoop::Open(std::move(setup), error);
  if (!game->loop_) return nullptr;
  game->Engine().SetHaptics(&game->haptics_);
  web::MarkStartup("gameReadyMs");
  return game;
}

WebGame::~WebGame() {
  if (loop_) Engine().SetHaptics(nullptr);
}

bool WebGame::HoldFirstFrame() {
  if (sdl::later_files::SeenStandInsWaiting() == 0) return false;
  // A text of the first frame needs a font still to come: fetched now
  // whatever the page guessed, and the loading screen stays up meanwhile.
  if (!holding_) {
    holding_ = true;
    holdSince_ = std::chrono::steady_clock::now();
    web::FetchLaterFilesNow();
  }
  if (web::LaterFilesFailed()) return false;
  return std::chrono::steady_clock::now() - holdSince_ < kLongestHold;
}

void WebGame::Frame() {
  web::TakeLaterFiles();
  if (!firstFrameShown_ && HoldFirstFrame()) return;
  loop_->Frame();
  KeepAwakeInPlay();
  if (!firstFrameShown_) {
    firstFrameShown_ = true;
    web::FirstFrameShown();
  }
}

void WebGame::KeepAwakeInPlay() {
  // Scene 0 is the level map; every other scene is a level or a tutorial,
  // where a timer may run while the player thinks.
  const int scene = Engine().ActiveSceneIndex();
  if (scene == awakeForScene_) return;
  awakeForScene_ = scene;
  web::KeepScreenAwake(scene > 0);
}

}  // namespace app
