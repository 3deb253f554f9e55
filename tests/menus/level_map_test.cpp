/*
 * Drives the level map through saved progress. Most tests write level keys or star counts into a
 * new World's store, load the Menu scene and then read the buttons, the hedgehog and the log. The
 * store has to be filled before Load, because the checks follow the load with no frame in between.
 * The later tests go on to LevelSet and DelAllPrefs, called directly or by a tap, and look at
 * which scene is active afterwards.
 */
#include <utility>
#include <vector>

#include "engine/components.h"
#include "menus/level_opening.h"
#include "menus/menu_controller.h"
#include "menus/panel_buttons.h"
#include "tests/menus/menu_fixture.h"

namespace menus_test {
namespace {

using Stored = std::vector<std::pair<const char*, const char*>>;
// The order matters: Case::usable and Case::animating are matched to these names by position, and
// Case::beside is an index into them.
const char* const kLevels[] = {"Level01", "Level02", "Level03", "Level04"};

// The level must name an object of the loaded scene with a PressableButton, since the pointer from
// Get is used unchecked.
bool Usable(const World& w, const char* level) {
  return w.Get<engine::PressableButton>(level)->usable;
}
bool Animating(const World& w, const char* level) {
  return w.Get<engine::Animator>(level)->enabled;
}

// The test map's buttons start with their animations on, off, on, off.
TEST(LevelMap, OpensLevelsAndPlacesTheHedgehogFromSavedProgress) {
  struct Case {
    const char* what;
    Stored stored;
    std::vector<bool> usable;
    // Index of the last level in the unbroken open run from Level01. With Level02 and Level04 open
    // the run ends at Level02, so this is 1 and Level04 does not count.
    int beside;
    // Expected states after loading, not changes. With two levels open, Level01 goes from on to
    // off and Level02 from off to on, while Level03 and Level04 keep their starting on and off.
    std::vector<bool> animating;
    // False only in the row where all four levels are open, so that the run of open levels has no
    // closed one to end it.
    bool stopFlag;
  };
  // Only the exact value "Unlock" opens a level. The last row stores "unlock" and "Yes", and both
  // leave their levels closed.
  const Case cases[] = {
      {"fresh install", {}, {true, false, false, false}, 0, {true, false, true, false}, true},
      {"two open",
       {{"Level02", "Unlock"}},
       {true, true, false, false},
       1,
       {false, true, true, false},
       true},
      {"all open",
       {{"Level02", "Unlock"}, {"Level03", "Unlock"}, {"Level04", "Unlock"}},
       {true, true, true, true},
       3,
       {false, false, true, true},
       false},
      {"closed between open",
       {{"Level02", "Unlock"}, {"Level04", "Unlock"}},
       {true, true, false, true},
       1,
       {false, true, true, false},
       true},
      {"only a later level open",
       {{"Level03", "Unlock"}},
       {true, false, true, false},
       0,
       {true, false, true, false},
       true},
      {"a value other than Unlock",
       {{"Level02", "unlock"}, {"Level03", "Yes"}},
       {true, false, false, false},
       0,
       {true, false, true, false},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    for (auto& [key, value] : c.stored) w.E().Store().SetString(key, value);
    ASSERT_TRUE(w.Load("Menu"));

    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(kLevels[i]);
      EXPECT_EQ(Usable(w, kLevels[i]), c.usable[i]);
      EXPECT_EQ(Animating(w, kLevels[i]), c.animating[i]);
    }
    const engine::Vec3 button = w.At(kLevels[c.beside])->Position();
    EXPECT_EQ(w.At("Hedgehog")->Position(), engine::Vec3(button.x + 1.5f, button.y, button.z));
    // The level it stands by is the one whose art the back end gets ready.
    EXPECT_EQ(w.E().ExpectedNextScene(), w.E().SceneIndex(kLevels[c.beside]));
    EXPECT_EQ(w.Get<Match3::MenuController>("Controller")->stopAnimator1Lvl, c.stopFlag);
    // No row stores Level01, so its unlocked state can only have been written by loading the map.
    EXPECT_TRUE(w.Saved().IsLevelUnlocked("Level01")) << "the first level opens on every visit";
  }
}

TEST(LevelMap, ShowsTheBestStarsOfEachLevel) {
  struct Case {
    int stars;  // -100: no key
    bool shown[3];
  };
  // A count outside 0..3 leaves the button as the template made it: no stars.
  const Case cases[] = {{-100, {false, false, false}}, {0, {false, false, false}},
                        {1, {true, false, false}},     {2, {true, true, false}},
                        {3, {true, true, true}},       {4, {false, false, false}},
                        {-1, {false, false, false}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stars);
    World w;
    // Skipping the write for -100 keeps a missing key apart from a stored 0 or -1.
    if (c.stars != -100) w.Saved().SetBestStars("Level02", c.stars);
    ASSERT_TRUE(w.Load("Menu"));
    EXPECT_EQ(w.Shown("Level02/star1"), c.shown[0]);
    EXPECT_EQ(w.Shown("Level02/star2"), c.shown[1]);
    EXPECT_EQ(w.Shown("Level02/star3"), c.shown[2]);
    // Level01 has no count in these rows, so a star on it would mean that it had read Level02's.
    EXPECT_FALSE(w.Shown("Level01/star1")) << "each button reads its own key";
  }
}

// With the tutorial flag, Level03 leads to Level03a until "Level03a" is stored as "Done", and then
// to Level03 itself, with no "Unlock" needed. Without the flag, anything but a stored "Unlock"
// leaves the Menu scene active.
TEST(LevelMap, LevelSetStartsTheLevelOrItsTutorial) {
  struct Case {
    const char* button;
    bool treaning;
    Stored stored;
    const char* loaded;
  };
  const Case cases[] = {
      {"Level03", true, {}, "Level03a"},
      {"Level03", true, {{"Level03a", "Done"}}, "Level03"},
      {"Level03", true, {{"Level03a", "Done"}, {"Level03", ""}}, "Level03"},
      {"Level02", false, {{"Level02", "Unlock"}}, "Level02"},
      {"Level02", false, {}, "Menu"},
      {"Level02", false, {{"Level02", "Yes"}}, "Menu"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + (c.treaning ? " with tutorial" : ""));
    World w;
    for (auto& [key, value] : c.stored) w.E().Store().SetString(key, value);
    ASSERT_TRUE(w.Load("Menu"));
    // Called directly because a tap on a closed button is ignored and would never reach LevelSet's
    // own check.
    w.Get<Match3::Buttons>(c.button)->LevelSet(c.treaning);
    EXPECT_EQ(w.E().ActiveSceneName(), c.loaded);
  }
}

TEST(LevelMap, LevelSetOnAClosedLevelSaysWhyAndStays) {
  World w;
  w.E().Store().SetString("Level02", "Yes");
  ASSERT_TRUE(w.Load("Menu"));
  // Drops what loading the scene logged, because the whole log is compared below.
  w.E().GetLog().Clear();
  w.Get<Match3::Buttons>("Level02")->LevelSet(false);
  const std::vector<std::string> expected = {
      "The level has no saved \"Unlock\"; stored value and level:", "Yes", "Level02"};
  EXPECT_EQ(w.E().GetLog().Lines(), expected);
  EXPECT_EQ(w.E().ActiveSceneName(), "Menu");
}

TEST(LevelMap, PressingLevelButtonsOnTheMap) {
  World w;
  ASSERT_TRUE(w.Load("Menu"));
  w.Tap("Level02");  // closed: the press is ignored
  EXPECT_EQ(w.E().ActiveSceneName(), "Menu");
  // LevelSet logs this line for a closed level, so its absence shows that the press never got as
  // far as LevelSet.
  EXPECT_FALSE(w.Logged("The level has no saved \"Unlock\"; stored value and level:"));
  w.Tap("Level01");
  EXPECT_EQ(w.E().ActiveSceneName(), "Level01");
}

TEST(LevelMap, DeletingAllSavedStateClosesTheMapAgain) {
  World w;
  w.Saved().UnlockLevel("Level02");
  w.Saved().UnlockLevel("Level03");
  w.Saved().SetSound(false);
  ASSERT_TRUE(w.Load("Menu"));
  w.Get<Match3::Buttons>("Camera/DelAll")->DelAllPrefs();
  // This has to be checked before the next load, which stores Level01 as unlocked again.
  EXPECT_FALSE(w.E().Store().HasKey("Level01"));
  ASSERT_TRUE(w.Load("Menu"));
  EXPECT_TRUE(Usable(w, "Level01"));
  EXPECT_FALSE(Usable(w, "Level02"));
  EXPECT_FALSE(Usable(w, "Level03"));
  // Sound was saved as off above, so this shows both that the delete removed the setting and that
  // sound is on when nothing is stored.
  EXPECT_TRUE(w.Saved().SoundOn());
}

}  // namespace
}  // namespace menus_test
