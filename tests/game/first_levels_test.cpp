// A new player's first steps: the map, the first two levels, the bubble
// tutorial and the third level, all with the finger, and what the game
// remembers afterwards.
#include "board/game_grid.h"
#include "engine/components.h"
#include "menus/menu_controller.h"
#include "saved_state/saved_state.h"
#include "tests/game/game_fixture.h"

namespace game_test {
namespace {

using Shown = Match3::GameOver::Shown;

class FirstLevels : public GameTest {
protected:
  bool Usable(const std::string& button) {
    auto* b = Get<engine::PressableButton>(button);
    return b && b->usable;
  }

  // Plays the open level until it is won, replaying it after a loss, then
  // goes on with the results screen's Next button.
  void WinAndGoOn(const std::string& level, const std::string& next) {
    ASSERT_EQ(E().ActiveSceneName(), level);
    Shown shown = Shown::None;
    for (int attempt = 0; attempt < 3 && shown != Shown::Win; ++attempt) {
      shown = PlayLevel();
      ASSERT_NE(shown, Shown::None) << level << " was never decided";
      if (shown == Shown::Lose) {
        Tap("GameOver/Screen/Buttons/Replay");
        ASSERT_TRUE(RunUntil([&] { return !Visible("GameOver/Screen"); }, 2));
      }
    }
    ASSERT_EQ(shown, Shown::Win) << level << " lost three times";
    EXPECT_TRUE(Visible("GameOver/Screen/Buttons/Done"));
    Run(0.5f);
    Tap("GameOver/Screen/Buttons/Done");
    ASSERT_TRUE(RunUntilScene(next))
        << "Next in " << level << " leads to " << E().ActiveSceneName();
  }
};

TEST_F(FirstLevels, FromTheMapThroughTheBubbleTutorialToTheFourthLevel) {
  Load("Menu");
  Frames(2);
  EXPECT_TRUE(Usable("Level01"));
  EXPECT_FALSE(Usable("Level02"));
  Tap("Level01");
  ASSERT_TRUE(RunUntilScene("Level01"));

  // The goal card comes first, then the hedgehog tells its story; the tip
  // shows once it is read.
  Frames(2);
  EXPECT_TRUE(Visible("Feedback/GoalCard/Card"));
  EXPECT_FALSE(Visible("Story"));
  Run(2.1f);
  EXPECT_FALSE(Visible("Feedback/GoalCard/Card"));
  EXPECT_TRUE(Visible("Story"));
  EXPECT_FALSE(Visible("Tip"));
  for (int tap = 0; tap < 12 && Visible("Story"); ++tap) {
    Tap("Story");
    Frames(2);
  }
  EXPECT_FALSE(Visible("Story"));
  EXPECT_TRUE(Visible("Tip"));

  WinAndGoOn("Level01", "Level02");
  // Level02's results send a first-timer to the tutorial of Level03.
  WinAndGoOn("Level02", "Level03a");

  auto* boardOne = Get<Match3::GameGrid>("BoardOne");
  ASSERT_NE(boardOne, nullptr);
  Frames(2);
  SwapCells(*boardOne, 2, 1, 3, 1);  // the red line above the bubble
  ASSERT_TRUE(RunUntil([&] { return Visible("BoardTwo") && Visible("DialogTwo"); }, 3));
  Frames(2);
  SwapCells(*Get<Match3::GameGrid>("BoardTwo"), 1, 2, 2,
            2);  // the green column between two bubbles
  ASSERT_TRUE(RunUntilScene("Level03"));

  WinAndGoOn("Level03", "Level04");

  Match3::SavedState saved(E().Store());
  for (const char* level : {"Level02", "Level03", "Level04"})
    EXPECT_TRUE(saved.IsLevelUnlocked(level)) << level;
  EXPECT_FALSE(saved.IsLevelUnlocked("Level05"));
  for (const char* level : {"Level01", "Level02", "Level03"}) {
    EXPECT_GE(saved.BestStars(level), 1) << level;
    EXPECT_LE(saved.BestStars(level), 3) << level;
  }
  EXPECT_TRUE(saved.IsTutorialDone("Level03"));
  EXPECT_FALSE(saved.IsTutorialDone("Level06"));

  // Back on the map through the pause panel: the hedgehog waits at level 4.
  Tap("PauseControl/PauseButton");
  EXPECT_TRUE(Visible("PauseControl/PausePanel"));
  EXPECT_EQ(E().TimeScale(), 0);
  Tap("PauseControl/PausePanel/Map");
  ASSERT_TRUE(RunUntilScene("Menu"));
  Frames(2);
  EXPECT_EQ(E().TimeScale(), 1);
  EXPECT_TRUE(Usable("Level04"));
  EXPECT_FALSE(Usable("Level05"));
  const auto* map = Get<Match3::MenuController>("MenuController");
  ASSERT_NE(map, nullptr);
  const engine::Vec3 four = At("Level04")->Position();
  EXPECT_EQ(At("Hedgehog")->Position(),
            engine::Vec3(four.x + map->interpoleteHedgehog, four.y, four.z));
  EXPECT_EQ(Visible("Level01/star1"), saved.BestStars("Level01") >= 1);
  EXPECT_EQ(Visible("Level01/star3"), saved.BestStars("Level01") >= 3);
  EXPECT_FALSE(Visible("Level04/star1"));

  // The tutorial is not shown again: the level button goes straight to the level.
  Tap("Level03");
  ASSERT_TRUE(RunUntilScene("Level03"));
}

}  // namespace
}  // namespace game_test
