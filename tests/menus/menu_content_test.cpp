/*
 * Checks the game's own Menu scene and menu templates, where the other map tests use small test
 * scenes. Each World here is given PRICKLE_CONTENT_DIR in place of the fixture's default folder.
 * The tests first validate the files, then load Menu and compare its buttons with the scene list,
 * the saved stars and the player's language, and at the end play through a touch on a closed
 * level. A change to the content alone can therefore make them fail.
 */
#include <algorithm>
#include <string>

#include "engine/components.h"
#include "menus/cheats.h"
#include "menus/language.h"
#include "menus/level_opening.h"
#include "menus/menu_controller.h"
#include "menus/panel_buttons.h"
#include "menus/translation_inscription.h"
#include "menus/world_buttons.h"
#include "tests/menus/menu_fixture.h"

namespace menus_test {
namespace {

// The game's own map scene and the templates of this part of the game.
TEST(MenuContent, FilesLoadWithoutProblems) {
  World w(engine::SystemLanguage::Other, {540, 960}, PRICKLE_CONTENT_DIR);
  for (const char* file : {"templates/menus/LevelButton.json", "templates/menus/MapHedgehog.json",
                           "templates/menus/PausePanel.json", "templates/ui/CheatsLevel.json"}) {
    SCOPED_TRACE(file);
    // ValidateFile returns the problems it found, so comparing with an empty list prints them when
    // the check fails.
    EXPECT_EQ(w.E().ValidateFile(file, true), std::vector<std::string>{});
  }
  EXPECT_EQ(w.E().ValidateFile("scenes/Menu.json", false), std::vector<std::string>{});
  EXPECT_EQ(w.E().SceneIndex("Menu"), 0);
  EXPECT_EQ(w.E().SceneIndex("Level01"), 1);
}

TEST(MenuContent, TheMapHoldsOneButtonPerLevelInPlayOrder) {
  World w(engine::SystemLanguage::Other, {540, 960}, PRICKLE_CONTENT_DIR);
  ASSERT_TRUE(w.Load("Menu"));
  const auto* map = w.Get<Match3::MenuController>("MenuController");
  ASSERT_NE(map, nullptr);
  // An assertion rather than an expectation, because the next line reads the first element and an
  // empty vector has none.
  ASSERT_FALSE(map->levelButton.empty());
  EXPECT_EQ(map->levelButton[0]->Name(), "Level01");
  // Menu has scene index 0, so starting here makes the first button belong to a later scene. A
  // name absent from the list has a negative index and fails the same comparison.
  int previous = 0;
  // Far below any button, so the first one passes and the climb is checked from the second on.
  float previousHeight = -1e9f;
  for (const auto& ref : map->levelButton) {
    const engine::SceneObject* button = ref.Get();
    ASSERT_NE(button, nullptr);
    const std::string& name = button->Name();
    SCOPED_TRACE(name);
    const int scene = w.E().SceneIndex(name);
    EXPECT_GT(scene, previous) << "buttons follow the scene list";
    previous = scene;
    EXPECT_GT(button->Position().y, previousHeight) << "the map climbs in play order";
    previousHeight = button->Position().y;

    const auto* pressable = button->GetBehaviour<engine::PressableButton>();
    ASSERT_NE(pressable, nullptr);
    // Exactly one binding, so that a press starts one action. It also has to stop the test here,
    // since onClick[0] is read next.
    ASSERT_EQ(pressable->onClick.size(), 1u);
    const engine::Binding& press = pressable->onClick[0];
    // The binding has to lead back to its own button, or a press would run another level's
    // LevelSet.
    EXPECT_EQ(press.target.Get(), button);
    EXPECT_EQ(press.behaviour, "Match3.Buttons");
    EXPECT_EQ(press.op, "LevelSet");
    // The flag must be true exactly when the scene list has the level's name with "a" added. For
    // Level03 that is Level03a, and a flag without such a scene would send the player to a level
    // that is not there.
    EXPECT_EQ(press.arg.b, w.E().SceneIndex(name + "a") >= 0) << "the tutorial flag";
    EXPECT_NE(button->GetBehaviour<engine::Animator>(), nullptr);
    EXPECT_NE(button->GetBehaviour<Match3::LevelOpening>(), nullptr);
    EXPECT_NE(button->GetBehaviour<Match3::Buttons>(), nullptr);
    for (const char* star : {"star1", "star2", "star3"})
      EXPECT_NE(button->FindChild(star), nullptr);
    EXPECT_EQ(pressable->usable, name == "Level01") << "a fresh install opens the first level";
  }
  // The offset is read from the controller rather than written out, so the content can move the
  // hedgehog sideways without a change here.
  const engine::Vec3 first = map->levelButton[0]->Position();
  EXPECT_EQ(w.At("Hedgehog")->Position(),
            engine::Vec3(first.x + map->interpoleteHedgehog, first.y, first.z));
  EXPECT_TRUE(map->levelButton[0]->GetBehaviour<engine::Animator>()->enabled);
  EXPECT_EQ(w.At("Camera")->Position().y, 0);
}

TEST(MenuContent, ALevelButtonShowsItsSavedStarsAndNoneForACountOutOfRange) {
  World w(engine::SystemLanguage::Other, {540, 960}, PRICKLE_CONTENT_DIR);
  const struct {
    const char* level;
    int saved;  // -100: never written
    int shown;
  } cases[] = {{"Level01", 2, 2},
               {"Level02", 3, 3},
               {"Level03", -100, 0},
               {"Level04", 7, 0},
               {"Level05", -1, 0}};
  // Written straight to the store, which ties the test to the key's spelling: the level's name
  // followed by "stars", as in "Level02stars". Renaming the key would lose players' saved stars,
  // and this test would show it.
  for (const auto& c : cases)
    if (c.saved != -100) w.E().Store().SetInt(std::string(c.level) + "stars", c.saved);
  ASSERT_TRUE(w.Load("Menu"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    const engine::SceneObject* button = w.At(c.level);
    ASSERT_NE(button, nullptr);
    // Counts the visible stars without saying which they are. That star1 lights up first is
    // checked in the level map tests.
    int shown = 0;
    for (const char* star : {"star1", "star2", "star3"})
      if (button->FindChild(star)->IsShown()) ++shown;
    EXPECT_EQ(shown, c.shown);
  }
}

TEST(MenuContent, TheMapHasItsSoundsSwitchesAndTitle) {
  // No language is saved here, so "Ger" below has to come from the system language.
  World w(engine::SystemLanguage::German, {540, 960}, PRICKLE_CONTENT_DIR);
  ASSERT_TRUE(w.Load("Menu"));
  ASSERT_NE(w.Get<engine::Sound>("Click"), nullptr);
  EXPECT_TRUE(w.Get<engine::Sound>("BackgroundMusic")->IsPlaying());
  // The switch writes "Sound On"; its look puts it in the player's language.
  EXPECT_EQ(w.Get<engine::TextLabel>("Camera/Sound/Label")->text, "Ton an");
  EXPECT_EQ(w.Get<engine::TextLabel>("Camera/Music/Label")->text, "Musik an");
  EXPECT_NE(w.Get<Buttons>("Camera/Music"), nullptr);
  EXPECT_EQ(w.Saved().Lang(), "Ger");
  EXPECT_EQ(w.Get<engine::TextLabel>("Title")->text, "Die Igelwiese");
  const auto* title = w.Get<Match3::TranslationInscription>("Title");
  // The title shows only the German text here, so the other translations are checked in their
  // fields, where an empty one would otherwise go unnoticed.
  for (const std::string* text :
       {&title->inscriptionIn, &title->inscriptionRu, &title->inscriptionUk, &title->inscriptionGer,
        &title->inscriptionKor})
    EXPECT_FALSE(text->empty());
  EXPECT_FALSE(w.Get<Match3::MenuController>("MenuController")->cheatsActivate);

  w.Tap("Camera/Sound");
  EXPECT_EQ(w.Get<engine::TextLabel>("Camera/Sound/Label")->text, "Ton aus");
  EXPECT_FALSE(w.Shown("BackgroundMusic"));
  // The click is counted even though this same tap turns the sound off.
  EXPECT_EQ(w.Clicks(), 1);
}

TEST(MenuContent, TheDeveloperPanelTemplateHasATutorialButton) {
  World w(engine::SystemLanguage::Other, {540, 960}, PRICKLE_CONTENT_DIR);
  ASSERT_TRUE(w.Load("Menu"));
  const auto* map = w.Get<Match3::MenuController>("MenuController");
  // Read from the template itself, so the panel can be checked while cheatsActivate is false and
  // without placing it in the scene.
  const engine::SceneObject* panel = map->cheatsLevel.Prototype();
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->FindChild("Treaning"), nullptr);
  // A child without Cheats would have nothing to run, and one without PressableButton could not be
  // pressed, so each needs both.
  for (const engine::SceneObject* child : panel->Children()) {
    SCOPED_TRACE(child->Name());
    EXPECT_NE(child->GetBehaviour<Match3::Cheats>(), nullptr);
    EXPECT_NE(child->GetBehaviour<engine::PressableButton>(), nullptr);
  }
}

}  // namespace
}  // namespace menus_test

namespace menus_test {
namespace {

TEST(MenuContent, ALockedLevelShakesAndSaysWhichLevelOpensIt) {
  World w(engine::SystemLanguage::Other, {540, 960}, PRICKLE_CONTENT_DIR);
  // The saved language has to win over the system language given to World, as the note is expected
  // in Russian.
  w.Saved().SetLang(Match3::SavedState::kLangRu);
  ASSERT_TRUE(w.Load("Menu"));
  ASSERT_FALSE(w.Get<engine::PressableButton>("Level05")->usable);
  EXPECT_FALSE(w.Shown("Level05/LockedNote"));
  // A drag of the map that begins on the closed level is no touch of it.
  const engine::Vec2 at = w.E().WorldToScreen(w.At("Level05")->Position());
  w.Pointer(engine::PointerEvent::Kind::Down, at);
  // The move of 200 pixels is what sets this apart from the tap below, which presses and lifts at
  // one point.
  w.Pointer(engine::PointerEvent::Kind::Move, {at.x, at.y + 200});
  w.Pointer(engine::PointerEvent::Kind::Up, {at.x, at.y + 200});
  w.Frame();
  EXPECT_FALSE(w.Shown("Level05/LockedNote"));

  w.Tap("Level05");
  // The note and the rotation are read two frames after the tap, while the shake is still under
  // way.
  w.Frame();
  w.Frame();
  EXPECT_TRUE(w.Shown("Level05/LockedNote"));
  // The note names the level before the closed one, so Level05 asks for level 4.
  EXPECT_EQ(w.Get<engine::TextLabel>("Level05/LockedNote/Text")->text.Str(),
            "Пройдите уровень 4, чтобы открыть");
  EXPECT_NE(w.At("Level05")->LocalRotation(), 0.0f) << "it shakes";
  const auto& played = w.E().PlayedSounds();
  EXPECT_NE(std::find(played.begin(), played.end(), "sounds/refuse.wav"), played.end());
  EXPECT_EQ(w.E().ActiveSceneName(), "Menu") << "a closed level stays closed";
  // 150 frames of 1/60 s are 2.5 seconds, by which time the note must be gone and the button back
  // at exactly zero rotation.
  for (int i = 0; i < 150; ++i) w.Frame();
  EXPECT_FALSE(w.Shown("Level05/LockedNote"));
  EXPECT_EQ(w.At("Level05")->LocalRotation(), 0.0f);
}

}  // namespace
}  // namespace menus_test
