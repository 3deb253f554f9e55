/*
 * Runs the menu code with pieces absent: no level buttons, no click sound, scenes that are not in
 * the scene list, and a null button entry. In each case the code must carry on, and where a
 * message is expected the log is checked for its exact text. The first two tests load prepared
 * scenes, while the last builds its map by hand from engine objects.
 */
#include "engine/components.h"
#include "engine/testing.h"
#include "menus/cheats.h"
#include "menus/menu_controller.h"
#include "menus/panel_buttons.h"
#include "tests/menus/menu_fixture.h"

namespace menus_test {
namespace {

TEST(MenuFaults, AMapWithoutLevelButtonsOrClickStillWorks) {
  World w;
  ASSERT_TRUE(w.Load("MenuBare"));
  EXPECT_TRUE(w.Logged("The map has no level buttons: the hedgehog stays where the scene put it"));
  EXPECT_EQ(w.At("Hedgehog")->Position(), engine::Vec3(0, 6, 0));
  EXPECT_FLOAT_EQ(w.At("Camera")->Position().y, 6);

  w.Tap("Music");
  EXPECT_TRUE(
      w.Logged("No scene object \"Click\" with an audio source: the click sound is skipped"));
  EXPECT_EQ(w.Saved().Music(), "No") << "the button still acts";
  EXPECT_EQ(w.Clicks(), 0);
}

TEST(MenuFaults, ScenesMissingFromTheListLoadNothing) {
  World w;
  ASSERT_TRUE(w.Load("Menu"));
  // Passing true asks for the tutorial scene, whose name is the level's with "a" added. As
  // Level04a is not listed, the map must stay active.
  w.Get<Match3::Buttons>("Level04")->LevelSet(true);
  EXPECT_TRUE(w.Logged("Scene 'Level04a' is not in the scene list; nothing loaded"));
  EXPECT_EQ(w.E().ActiveSceneName(), "Menu");

  ASSERT_TRUE(w.Load("MenuCheats"));
  // Called directly because the panel hides this button for a level without a tutorial scene, so
  // it is not there to be tapped.
  w.Get<Match3::Cheats>("Controller/Level01/Treaning")->treaningLevelLoad();
  EXPECT_TRUE(w.Logged("Scene 'Level01a' is not in the scene list; nothing loaded"));
  EXPECT_EQ(w.E().ActiveSceneName(), "MenuCheats");
}

// Outside what the map promises: a first button that is closed, and a
// button entry that names nothing.
TEST(MenuFaults, AClosedFirstButtonKeepsTheHedgehogBesideIt) {
  World w;
  // The animator starts disabled, so finding it enabled later proves that the map switched it on.
  auto button = [&](const char* name, engine::Vec3 at, bool usable) {
    engine::SceneObject* o = engine::testing::CreateObject(w.E(), name);
    o->SetPosition(at);
    o->AddBehaviour<engine::PressableButton>()->usable = usable;
    o->AddBehaviour<engine::Animator>()->enabled = false;
    return o;
  };
  engine::SceneObject* first = button("Level02", {1, 2, 0}, false);
  engine::SceneObject* second = button("Level03", {3, 4, 0}, true);
  engine::SceneObject* hedgehog = engine::testing::CreateObject(w.E(), "Hedgehog");
  auto* map =
      engine::testing::CreateObject(w.E(), "Controller")->AddBehaviour<Match3::MenuController>();
  // The fields are filled in before the first frame, when the map places the hedgehog.
  map->levelButton = {first, second};
  map->hedgehog = hedgehog;
  map->interpoleteHedgehog = 1;
  w.Frame();
  // The hedgehog stands one unit to the right of the first button, from (1, 2) to (2, 2), although
  // the second button is the open one.
  EXPECT_EQ(hedgehog->Position(), engine::Vec3(2, 2, 0));
  EXPECT_TRUE(first->GetBehaviour<engine::Animator>()->enabled);
  EXPECT_TRUE(map->stopAnimator1Lvl);

  // Runs the placing again with the open button first and a null entry after it. The null must be
  // passed over, and the hedgehog goes from (3, 4) to (4, 4).
  map->levelButton = {second, nullptr};
  map->OnSceneReady();
  EXPECT_EQ(hedgehog->Position(), engine::Vec3(4, 4, 0));
}

}  // namespace
}  // namespace menus_test
