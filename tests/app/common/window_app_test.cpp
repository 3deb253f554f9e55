/*
 * Checks the windowed program from its two ends: what it reports when no display can be opened,
 * and how its command line is parsed. The first test runs the window itself and reads stderr; the
 * second feeds a table of argument lists to the parser alone.
 */
#include "app/common/window_app.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/common/options.h"
#include "tests/app/common/env_for.h"

namespace {

TEST(Window, WithoutADisplayItSaysSoAndHowToRunOffscreen) {
  // Null unsets all three for the whole test, so a developer's own display or driver setting
  // cannot let the window open.
  app_test::EnvFor driver("SDL_VIDEODRIVER", nullptr), x("DISPLAY", nullptr),
      wayland("WAYLAND_DISPLAY", nullptr);
  app::Options o;
  o.contentDir = PRICKLE_CONTENT_DIR;
  testing::internal::CaptureStderr();
  const int code = app::RunWindow(o);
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
    // The list of words is complete by now: adding one later could move the strings and leave
    // these pointers dangling.
    for (std::string& w : words) argv.push_back(w.data());
    app::Options o;
    std::string error;
    EXPECT_EQ(app::ParseOptions(static_cast<int>(argv.size()), argv.data(), &o, &error), c.ok)
        << words[1];
    // An empty expected part is found in any string, so accepted cases pass here whatever the
    // error holds.
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    if (c.ok && c.args[0] == "--lang") {
      EXPECT_EQ(o.screenW, 390);
      EXPECT_EQ(o.screenH, 844);
      EXPECT_TRUE(o.log);
      EXPECT_EQ(app::LanguageOf(o), engine::SystemLanguage::German);
    }
  }
}

}  // namespace
