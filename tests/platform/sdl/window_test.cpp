#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/common/options.h"
#include "app/common/window_app.h"
#include "platform/services/stores.h"
#include "tests/platform/sdl/desktop_fixture.h"
#include "tests/platform/services/store_test_support.h"

namespace {

// Sets an environment variable for the test's length.
class EnvFor {
public:
  EnvFor(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    had_ = old != nullptr;
    if (had_) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~EnvFor() {
    if (had_)
      setenv(name_, old_.c_str(), 1);
    else
      unsetenv(name_);
  }

private:
  const char* name_;
  bool had_ = false;
  std::string old_;
};

TEST(Window, WithoutADisplayItSaysSoAndHowToRunOffscreen) {
  EnvFor driver("SDL_VIDEODRIVER", nullptr), x("DISPLAY", nullptr),
      wayland("WAYLAND_DISPLAY", nullptr);
  sdl::Options o;
  o.contentDir = PRICKLE_CONTENT_DIR;
  testing::internal::CaptureStderr();
  const int code = sdl::RunWindow(o);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(code, 0);
  EXPECT_NE(said.find("no display found"), std::string::npos) << said;
  EXPECT_NE(said.find("SDL_VIDEODRIVER=offscreen"), std::string::npos) << said;
}

TEST(Window, CommandLineOfTheWindow) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    std::string error;  // part of it
  };
  const Case cases[] = {
      {{"--lang", "de", "--screen", "390x844", "--log"}, true, ""},
      {{"--script", "run.sim"}, true, ""},  // replayed in the window
      {{"--lang", "fr"}, false, "--lang takes en, ru, uk, de or ko"},
      {{"--screen", "390"}, false, "--screen takes a size"},
      {{"--screen", "100x844"}, false, "--screen takes a size"},
      {{"--screen", "390x844x2"}, false, "--screen takes a size"},
      {{"--script", "a.sim", "--bench-frames", "10"}, false, "do not go together"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> words = {"prickle"};
    words.insert(words.end(), c.args.begin(), c.args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    sdl::Options o;
    std::string error;
    EXPECT_EQ(sdl::ParseOptions(static_cast<int>(argv.size()), argv.data(), &o, &error), c.ok)
        << words[1];
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    if (c.ok && c.args[0] == "--lang") {
      EXPECT_EQ(o.screenW, 390);
      EXPECT_EQ(o.screenH, 844);
      EXPECT_TRUE(o.log);
      EXPECT_EQ(sdl::LanguageOf(o), engine::SystemLanguage::German);
    }
  }
}

bool FileHolds(const engine_test::fs::path& path, const std::string& key) {
  engine::Log log = engine_test::QuietLog();
  return services::OpenSqliteStore(path, log)->HasKey(key);
}

SDL_Event WindowEvent(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = id;
  return e;
}

// A change the store kept while another program held the file's lock
// reaches the file as soon as the window is hidden, without waiting for
// the next write or the store's timer: a phone may end a hidden game
// without a word.
TEST(Window, KeptWritesReachTheFileWhenTheWindowIsHidden) {
  engine_test::TempDir dir;
  EnvFor data("PRICKLE_DATA_DIR", (dir / "data").c_str());
  auto window = sdl_test::OpenGameWindow(/*savedOnDisk=*/true);
  ASSERT_TRUE(window);
  const std::string path = services::DefaultStorePath();
  engine::KeyValueStore& store = window->Engine().Store();
  // The first frame's offer is past: the timer's next is seconds away.
  window->Frame();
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
    window->Frame();
    ASSERT_FALSE(FileHolds(path, key)) << how << ": handed over before the window was hidden";
    SDL_PushEvent(&event);
    window->Frame();
    EXPECT_TRUE(FileHolds(path, key)) << "not handed over when " << how;
  }
}

}  // namespace
