/*
 * Checks the developer panel that is laid over the level map. The Menu scene has it off and
 * MenuCheats has it on; with it on, the Controller object gets one child per level button, holding
 * that level's Lock, Unlock, Load and Treaning buttons. The tests tap those copies by path and
 * watch the real level buttons, the store, the log and the active scene. Locks made through the
 * panel live only until the map is loaded again.
 */
#include "menus/cheats.h"

#include <string>
#include <vector>

#include "engine/components.h"
#include "tests/menus/menu_fixture.h"

namespace menus_test {
namespace {

bool Usable(const World& w, const char* level) {
  return w.Get<engine::PressableButton>(level)->usable;
}

// Searching backwards from position 0 can match only at the start of a line, so this is a prefix
// test. The lines keep the order in which they were logged, which the callers compare.
std::vector<std::string> LinesStartingWith(const World& w, const std::string& prefix) {
  std::vector<std::string> found;
  for (const std::string& line : w.E().GetLog().Lines())
    if (line.rfind(prefix, 0) == 0) found.push_back(line);
  return found;
}

TEST(DeveloperPanel, OffLaysNothingAndHidesTheMapWideButtons) {
  World w;
  ASSERT_TRUE(w.Load("Menu"));
  EXPECT_EQ(w.At("Controller")->ChildCount(), 0);
  EXPECT_FALSE(w.Shown("Camera/Reload"));
  EXPECT_FALSE(w.Shown("Camera/DelAll"));
  EXPECT_TRUE(LinesStartingWith(w, "step level = ").empty());
}

TEST(DeveloperPanel, OnLaysACopyOverEachLevelButton) {
  World w;
  ASSERT_TRUE(w.Load("MenuCheats"));
  const engine::SceneObject* controller = w.At("Controller");
  // Stops the test unless there are exactly three copies, because the loop below indexes them.
  ASSERT_EQ(controller->ChildCount(), 3);
  const char* levels[] = {"Level01", "Level02", "Level03"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(levels[i]);
    EXPECT_EQ(controller->Child(i)->Name(), levels[i]);
    EXPECT_EQ(controller->Child(i)->Position(), w.At(levels[i])->Position());
  }
  EXPECT_EQ(LinesStartingWith(w, "step level = "),
            (std::vector<std::string>{"step level = 0", "step level = 1", "step level = 2"}));
  // Each panel button logs the level it belongs to, so four lines for Level02 mean that all four
  // buttons of that copy found the right level.
  EXPECT_EQ(LinesStartingWith(w, "name Level = Level02").size(), 4u) << "one per panel button";
  EXPECT_EQ(w.Get<Match3::Cheats>("Controller/Level02/Lock")->NameLevel(), "Level02");
  // Only Level03 has a tutorial scene.
  EXPECT_FALSE(w.Shown("Controller/Level01/Treaning"));
  EXPECT_FALSE(w.Shown("Controller/Level02/Treaning"));
  EXPECT_TRUE(w.Shown("Controller/Level03/Treaning"));
  EXPECT_TRUE(w.Shown("Controller/Level03/Load"));
  EXPECT_TRUE(w.Shown("Camera/Reload"));
  EXPECT_TRUE(w.Shown("Camera/DelAll"));
}

// The controller comes first in the scene, so its copies are met before the
// level buttons of the same names: locking must still reach the buttons.
TEST(DeveloperPanel, LockAndUnlockReachTheLevelButtonUntilTheMapReloads) {
  World w;
  ASSERT_TRUE(w.Load("MenuCheats"));
  // The two levels start in opposite states, so locking the first and unlocking the second each
  // change something that can be seen.
  ASSERT_TRUE(Usable(w, "Level01"));
  ASSERT_FALSE(Usable(w, "Level02"));

  w.Tap("Controller/Level01/Lock");
  EXPECT_FALSE(Usable(w, "Level01"));
  EXPECT_FALSE(w.E().Store().HasKey("Level01"));
  w.Tap("Controller/Level02/Unlock");
  EXPECT_TRUE(Usable(w, "Level02"));
  EXPECT_FALSE(w.E().Store().HasKey("Level02")) << "unlocking is not saved";
  EXPECT_EQ(w.E().ActiveSceneName(), "MenuCheats");

  // Reloading rebuilds the buttons from the saved state. Level02 was opened without a key, so it
  // closes again, while Level01 opens and its unlocking is now saved.
  w.Tap("Camera/Reload");
  EXPECT_EQ(w.E().ActiveSceneName(), "MenuCheats");
  EXPECT_TRUE(Usable(w, "Level01")) << "the first level opens again";
  EXPECT_TRUE(w.Saved().IsLevelUnlocked("Level01"));
  EXPECT_FALSE(Usable(w, "Level02"));
}

TEST(DeveloperPanel, LoadsLevelsAndTutorialsWhateverTheSavedState) {
  struct Case {
    const char* button;
    const char* scene;
  };
  const Case cases[] = {{"Controller/Level02/Load", "Level02"},
                        {"Controller/Level03/Load", "Level03"},
                        {"Controller/Level03/Treaning", "Level03a"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    World w;
    // The tutorial is marked as played, yet the panel must still load Level03a; the levels
    // themselves are loaded without being unlocked first.
    w.Saved().MarkTutorialDone("Level03");
    ASSERT_TRUE(w.Load("MenuCheats"));
    w.Tap(c.button);
    EXPECT_EQ(w.E().ActiveSceneName(), c.scene);
  }
}

}  // namespace
}  // namespace menus_test
