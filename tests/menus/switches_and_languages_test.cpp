// The map's switches and the language button, on the game's own scenes: the
// music follows its switch across scene changes, the icons and labels show
// the state, and a new language shows at once.
#include <gtest/gtest.h>

#include <string>

#include "engine/components.h"
#include "levels/scene_walk.h"
#include "tests/menus/menu_fixture.h"

namespace menus_test {
namespace {

// A missing object gives false as well, so a path expected to be silent should also be expected to
// play somewhere, as both paths below are.
bool MusicPlays(World& w, const std::string& path) {
  auto* music = w.Get<engine::Sound>(path);
  return music && music->IsPlaying() && w.Shown(path);
}

TEST(Switches, TheMusicSwitchStopsAndStartsTheMusicHereAndInLaterScenes) {
  World w(engine::SystemLanguage::Other, {540, 960}, PRICKLE_CONTENT_DIR);
  ASSERT_TRUE(w.Load("Menu"));
  w.Frame();
  EXPECT_TRUE(MusicPlays(w, "BackgroundMusic"));

  w.Tap("Camera/Music");
  // By the time Tap returns, the setting is saved, the music is silent and the label and icon have
  // changed; the test steps no frame of its own.
  EXPECT_EQ(w.Saved().Music(), "No");
  EXPECT_FALSE(MusicPlays(w, "BackgroundMusic"));
  EXPECT_EQ(w.Get<engine::TextLabel>("Camera/Music/Label")->text, "Music Off");
  EXPECT_EQ(w.Get<engine::Sprite>("Camera/Music/Icon")->image.Path(), "images/icon_music_off.svg");

  // The level has a music object of its own, which the tap never touched, so its silence has to
  // come from the saved setting.
  ASSERT_TRUE(w.Load("Level01"));
  w.Frame();
  EXPECT_FALSE(MusicPlays(w, "Feedback/Music"));

  ASSERT_TRUE(w.Load("Menu"));
  w.Frame();
  EXPECT_FALSE(MusicPlays(w, "BackgroundMusic"));
  // The second tap must start music that was already silent when this scene was loaded, not just
  // resume what an earlier tap stopped.
  w.Tap("Camera/Music");
  EXPECT_TRUE(MusicPlays(w, "BackgroundMusic"));
  EXPECT_EQ(w.Get<engine::Sprite>("Camera/Music/Icon")->image.Path(), "images/icon_music.svg");
  ASSERT_TRUE(w.Load("Level01"));
  w.Frame();
  EXPECT_TRUE(MusicPlays(w, "Feedback/Music"));
}

TEST(Switches, TheSoundIconShowsTheSwitchState) {
  World w(engine::SystemLanguage::Other, {540, 960}, PRICKLE_CONTENT_DIR);
  ASSERT_TRUE(w.Load("Menu"));
  w.Frame();
  w.Tap("Camera/Sound");
  EXPECT_EQ(w.Get<engine::Sprite>("Camera/Sound/Icon")->image.Path(), "images/icon_sound_off.svg");
  EXPECT_EQ(w.Get<engine::TextLabel>("Camera/Sound/Label")->text, "Sound Off");
  w.Tap("Camera/Sound");
  EXPECT_EQ(w.Get<engine::Sprite>("Camera/Sound/Icon")->image.Path(), "images/icon_sound_on.svg");
}

TEST(Languages, TheLanguageButtonChangesTheLabelsAtOnce) {
  World w(engine::SystemLanguage::Other, {540, 960}, PRICKLE_CONTENT_DIR);
  ASSERT_TRUE(w.Load("Menu"));
  w.Frame();
  // The checks below compare against the English title, so they mean nothing unless the map starts
  // in English.
  ASSERT_EQ(w.Saved().Lang(), "En");
  const std::string english = w.Get<engine::TextLabel>("Title")->text;
  w.Tap("Camera/Language");
  EXPECT_EQ(w.Saved().Lang(), "Ru");
  EXPECT_EQ(w.Get<engine::TextLabel>("Camera/Language")->text, "Русский");
  EXPECT_NE(w.Get<engine::TextLabel>("Title")->text, english);
  EXPECT_EQ(w.Get<engine::TextLabel>("Camera/Music/Label")->text, "Музыка вкл.");
  // Round the five and back to English.
  for (int i = 0; i < 4; ++i) w.Tap("Camera/Language");
  EXPECT_EQ(w.Saved().Lang(), "En");
  EXPECT_EQ(w.Get<engine::TextLabel>("Title")->text, english);
}

TEST(Languages, ThePausePanelOffersTheLanguageToo) {
  World w(engine::SystemLanguage::Other, {540, 960}, PRICKLE_CONTENT_DIR);
  // Written before the level loads, so that its captions start in German and one press moves on to
  // Korean.
  w.E().Store().SetString("lang", "Ger");
  ASSERT_TRUE(w.Load("Level01"));
  w.Frame();
  EXPECT_EQ(w.Get<engine::TextLabel>("Hud/RemainingCaption")->text, "Züge");
  // The test never opens the pause panel; it calls the button's Click() directly instead of
  // tapping it.
  w.Get<engine::PressableButton>("PauseControl/PausePanel/Language")->Click();
  w.Frame();
  EXPECT_EQ(w.Saved().Lang(), "Kor");
  // The level is not loaded again, so captions already in place have to change their text.
  EXPECT_EQ(w.Get<engine::TextLabel>("Hud/RemainingCaption")->text, "이동");
  EXPECT_EQ(w.Get<engine::TextLabel>("Hud/Title")->text, "레벨 1");
}

// A Russian player reads no English word on any level card.
TEST(Languages, NoEnglishIsLeftOnARussianLevelCard) {
  for (const char* scene : {"Level01", "Level02", "Level03", "Level04", "Level05"}) {
    SCOPED_TRACE(scene);
    // Each level gets a fresh World, so no saved value or object carries over from the one before.
    World w(engine::SystemLanguage::Other, {540, 960}, PRICKLE_CONTENT_DIR);
    w.E().Store().SetString("lang", "Ru");
    ASSERT_TRUE(w.Load(scene));
    for (int i = 0; i < 3; ++i) w.Frame();
    int labels = 0;
    auto check = [&labels](engine::TextLabel& label) {
      ++labels;
      // This walks bytes, not letters. In UTF-8 a Cyrillic letter is made only of bytes outside
      // ASCII, so a byte in these ranges is a real Latin letter; digits and punctuation pass.
      for (char c : label.text)
        EXPECT_FALSE((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
            << "English left: \"" << label.text << "\"";
    };
    engine::SceneObject* hud = w.At("Hud");
    ASSERT_NE(hud, nullptr);
    Match3::ForEachInScene<engine::TextLabel>(*hud, check);
    // Without this, a walk that found no labels would check nothing and still pass.
    EXPECT_GT(labels, 4);
  }
}

}  // namespace
}  // namespace menus_test
