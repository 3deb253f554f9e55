#include "app/common/game_loop.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/services/stores.h"
#include "tests/app/common/env_for.h"
#include "tests/platform/services/store_test_support.h"

namespace {

// The game's loop on the game's content, quiet and at the window's own size,
// each picture rasterised when first drawn; null with a failure.
std::unique_ptr<app::GameLoop> OpenGameLoop(bool savedOnDisk = false,
                                            app::FrameDriver* driver = nullptr) {
  app::LoopSetup setup;
  setup.session.settings.contentDir = PRICKLE_CONTENT_DIR;
  setup.session.settings.echoLog = false;
  setup.session.savedOnDisk = savedOnDisk;
  setup.window.resizable = false;
  setup.window.prepareArt = false;
  setup.driver = driver;
  std::string error;
  auto loop = app::GameLoop::Open(std::move(setup), &error);
  EXPECT_TRUE(loop) << error;
  return loop;
}

SDL_Event WindowEvent(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = id;
  return e;
}

// The map starts its music as it is shown, while the game opens: the window
// must be listening by then, or the first scene stays silent until the music
// is switched off and on again.
TEST(GameLoop, TheFirstScenesMusicIsHeardFromTheFirstFrame) {
  auto loop = OpenGameLoop();
  ASSERT_TRUE(loop);
  ASSERT_EQ(loop->Engine().SceneList()[0].name, "Menu");
  loop->Frame();
  EXPECT_EQ(Mix_PlayingMusic(), 1) << "the map's music";
}

bool FileHolds(const engine_test::fs::path& path, const std::string& key) {
  engine::Log log = engine_test::QuietLog();
  return services::OpenSqliteStore(path, log)->HasKey(key);
}

// A change the store kept while another program held the file's lock
// reaches the file as soon as the window is hidden, without waiting for
// the next write or the store's timer: a phone may end a hidden game
// without a word.
TEST(GameLoop, KeptWritesReachTheFileWhenTheWindowIsHidden) {
  engine_test::TempDir dir;
  app_test::EnvFor data("PRICKLE_DATA_DIR", (dir / "data").c_str());
  auto loop = OpenGameLoop(/*savedOnDisk=*/true);
  ASSERT_TRUE(loop);
  const std::string path = services::DefaultStorePath();
  engine::KeyValueStore& store = loop->Engine().Store();
  // The first frame's offer is past: the timer's next is seconds away.
  loop->Frame();
  SDL_Event background{};
  background.type = SDL_APP_WILLENTERBACKGROUND;
  const std::pair<const char*, SDL_Event> hidings[] = {
      {"hidden", WindowEvent(SDL_WINDOWEVENT_HIDDEN)},
      {"minimised", WindowEvent(SDL_WINDOWEVENT_MINIMIZED)},
      {"sent to the background", background},
  };
  for (auto [how, event] : hidings) {
    const std::string key = std::string("kept while locked, then ") + how;
    {
      engine_test::HeldWriteLock other(path);
      store.SetString(key, "yes");
      ASSERT_EQ(store.Problem(), engine::StoreProblem::Locked) << how;
    }
    loop->Frame();
    ASSERT_FALSE(FileHolds(path, key)) << how << ": handed over before the window was hidden";
    SDL_PushEvent(&event);
    loop->Frame();
    EXPECT_TRUE(FileHolds(path, key)) << "not handed over when " << how;
  }
}

// Plays nothing itself: notes what the loop hands it.
class NotingDriver : public app::FrameDriver {
public:
  void OnKey(SDL_Keycode key) override { keys.push_back(key); }
  void Drive(engine::Engine&, double realSeconds) override {
    ++drives;
    longest = std::max(longest, realSeconds);
  }
  std::string Status() const override { return "frame " + std::to_string(drives); }

  std::vector<SDL_Keycode> keys;
  int drives = 0;
  double longest = 0;
};

// A replay's driver steps the game in place of the player: it hears the
// window's keys, is handed each frame's real time (a stall counts as a tenth
// of a second at most), and the player's touches reach nothing.
TEST(GameLoop, ADriverPlaysInPlaceOfThePlayer) {
  NotingDriver driver;
  auto loop = OpenGameLoop(false, &driver);
  ASSERT_TRUE(loop);
  const std::uint64_t framesBefore = loop->Engine().FrameCount();
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_SPACE;
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_LEFT;
  press.button.x = 100;
  press.button.y = 200;
  SDL_PushEvent(&key);
  SDL_PushEvent(&press);
  SDL_Delay(150);
  EXPECT_TRUE(loop->Frame());
  EXPECT_EQ(driver.keys, std::vector<SDL_Keycode>{SDLK_SPACE});
  EXPECT_EQ(driver.drives, 1);
  EXPECT_GT(driver.longest, 0.0);
  EXPECT_LE(driver.longest, 0.1 + 1e-6) << "a stall counts as a tenth of a second at most";
  EXPECT_EQ(loop->Engine().FrameCount(), framesBefore) << "only the driver steps the engine";

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(loop->Frame()) << "the closed window ends the loop";
  EXPECT_EQ(driver.drives, 2) << "the last frame is still played and shown";
}

}  // namespace
