/*
 * Checks the store keys that a PlayerPrefsDone marker writes when its object becomes active. Each
 * case loads a scene, finds its "Marker" object, sets the marker's two flags and only then
 * activates it, because the keys are written at that moment. The second test covers a marker that
 * is already active at load and one that is shown twice within the same load.
 */
#include "levels/player_prefs_done.h"

#include <gtest/gtest.h>

#include "tests/levels/level_scene.h"

namespace {

TEST(PlayerPrefsDone, MarkerWritesItsKeysTheMomentItIsShown) {
  struct Case {
    const char* scene;
    bool tutorial, levelDone;
    const char* doneKey;    // "" when none
    const char* unlockKey;  // "" when none
  };
  // The unlock key is the number in the scene name plus one, padded to two digits: Level09 gives 9
  // + 1, so "Level10", and Level05a gives 5 + 1, so "Level06". The tutorial key is the scene name
  // with "a" added.
  const Case cases[] = {
      {"Level09", false, true, "", "Level10"},
      {"Level05a", false, true, "", "Level06"},  // letters are ignored
      {"Level05", true, false, "Level05a", ""},
      {"Level09", true, true, "Level09a", "Level10"},
      {"Plain", false, true, "", "Level01"},             // no digits read as 0
      {"Level99999999999", false, true, "", "Level01"},  // nor do too many
  };
  auto e = levels_test::MakeEngine();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    // One engine serves all the rows, so keys left by an earlier row would satisfy or spoil the
    // checks of a later one.
    e->Store().DeleteAll();
    levels_test::Load(*e, c.scene);
    engine::SceneObject* marker = e->FindByPath("Marker");
    auto* prefs = marker->GetBehaviour<Match3::PlayerPrefsDone>();
    prefs->prefsTreaning = c.tutorial;
    prefs->prefsLevelDone = c.levelDone;
    EXPECT_FALSE(e->Store().HasKey("Level10"));
    marker->SetActive(true);
    if (*c.doneKey) {
      EXPECT_EQ(e->Store().GetString(c.doneKey), "Done");
    }
    if (*c.unlockKey) {
      EXPECT_EQ(e->Store().GetString(c.unlockKey), "Unlock");
    } else {
      // Only the Level05 row has no unlock key, and Level06 is what it would have unlocked.
      EXPECT_FALSE(e->Store().HasKey("Level06"));
    }
    if (!c.tutorial) {
      EXPECT_FALSE(e->Store().HasKey(std::string(c.scene) + "a"));
    }
  }
}

TEST(PlayerPrefsDone, ActsOncePerSceneLoad) {
  auto e = levels_test::MakeEngine();
  levels_test::Load(*e, "Level10");  // its marker starts active
  EXPECT_EQ(e->Store().GetString("Level11"), "Unlock");

  levels_test::Load(*e, "Level09");
  engine::SceneObject* marker = e->FindByPath("Marker");
  marker->SetActive(true);
  // Emptying the store after the first showing makes a second write visible: if hiding and showing
  // the marker wrote again, Level10 would be back.
  e->Store().DeleteAll();
  marker->SetActive(false);
  marker->SetActive(true);
  EXPECT_FALSE(e->Store().HasKey("Level10"));
}

}  // namespace
