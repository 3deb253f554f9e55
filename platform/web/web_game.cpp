#include "platform/web/web_game.h"

#include <emscripten.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sdl/later_files.h"
#include "platform/services/system_language.h"
#include "platform/web/browser_page.h"

namespace web {

namespace {

// Longest a first frame waits for a late font a text of it needs; a slower
// network shows the text in the other face until the font is in.
constexpr auto kLongestHold = std::chrono::seconds(6);

// clang-format off
EM_JS(char*, PageLaterFiles, (), {
  var text = (Module["laterFiles"] || []).join("\n");
  var size = lengthBytesUTF8(text) + 1;
  var out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});
// clang-format on

// clang-format off
EM_JS(int, PageLaterFilesState, (), {
  var state = Module["laterFilesState"];
  return state === "in" ? 2 : state === "failed" ? 3 : state === "fetching" ? 1 : 0;
});
// clang-format on

// clang-format off
EM_JS(void, PageFetchLaterFiles, (), {
  if (Module["fetchLaterFiles"]) Module["fetchLaterFiles"]();
});
// clang-format on

enum LaterState { kWaiting = 0, kFetching = 1, kIn = 2, kFailed = 3 };

std::vector<std::string> laterFiles;

}  // namespace

void PageHaptics::Buzz(int milliseconds) { Vibrate(milliseconds); }

void UsePackedFonts() {
  setenv("PRICKLE_FONT_SANS", "/fonts/sans.ttf", 1);
  setenv("PRICKLE_FONT_KOREAN", "/fonts/korean.ttf", 1);
  // The files of the later package, empty until it is in (page_content.js).
  char* names = PageLaterFiles();
  std::istringstream lines(names ? names : "");
  std::free(names);
  for (std::string file; std::getline(lines, file);) {
    if (file.empty()) continue;
    laterFiles.push_back(file);
    sdl::later_files::Expect(file);
  }
  TakeLaterFiles();
}

void TakeLaterFiles() {
  static bool taken = false;
  if (taken || PageLaterFilesState() != kIn) return;
  taken = true;
  for (const std::string& file : laterFiles) sdl::later_files::MarkArrived(file);
}

std::unique_ptr<WebGame> WebGame::Open(engine::PointerGestures& gestures, std::string* error,
                                       sdl::FrameDriver* driver, engine::PlayRecords* playRecords) {
  std::unique_ptr<WebGame> game(new WebGame());
  sdl::WindowSetup setup;
  setup.session.contentDir = kPackedContentDir;
  setup.session.savedOnDisk = !driver;  // the browser's storage, but for a replay
  if (!driver) setup.session.playRecords = playRecords;
  setup.session.seed =
      static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  setup.session.language = services::ParseLocaleName(BrowserLanguage());
  // The browser's animation frames pace the loop; the page's style sizes the
  // canvas to the whole window and SDL follows it.
  setup.vsync = false;
  setup.gestures = &gestures;
  setup.driver = driver;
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

bool WebGame::HoldFirstFrame() {
  if (sdl::later_files::SeenStandInsWaiting() == 0) return false;
  // A text of the first frame needs a font still to come: fetched now
  // whatever the page guessed, and the loading screen stays up meanwhile.
  if (!holding_) {
    holding_ = true;
    holdSince_ = std::chrono::steady_clock::now();
    PageFetchLaterFiles();
  }
  if (PageLaterFilesState() == kFailed) return false;
  return std::chrono::steady_clock::now() - holdSince_ < kLongestHold;
}

void WebGame::Frame() {
  TakeLaterFiles();
  if (!firstFrameShown_ && HoldFirstFrame()) return;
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
