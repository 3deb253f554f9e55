/*
 * Feeds scores, targets, remaining values and results straight to the Hud of Level04 and reads
 * back its star pictures, its labels and the saved star count. The star thresholds live on the
 * Level object, so a test changes them there and then calls SetScore to see the effect. OnGameWin
 * and OnGameLose go on to the results screen, which the last two tests check along with the store.
 */
#include "levels/hud.h"

#include <gtest/gtest.h>

#include "engine/key_value_store.h"
#include "levels/game_over.h"
#include "levels/level.h"
#include "tests/levels/level_scene.h"

namespace {

using levels_test::Get;

class HudTest : public ::testing::Test {
protected:
  void SetUp() override {
    e = levels_test::MakeEngine();
    levels_test::Load(*e, "Level04");
    hud = Get<Match3::Hud>(*e, "Hud");
    level = Get<Match3::Level>(*e, "Level");
    // A fatal failure in SetUp keeps the test body from running, so the tests use both pointers
    // without checking them.
    ASSERT_TRUE(hud && level);
  }
  // Which star pictures are visible, as "0100".
  std::string Visible() const {
    std::string s;
    for (auto& star : hud->stars) s += star->visible ? '1' : '0';
    return s;
  }
  std::string Text(const char* child) const {
    return Get<engine::TextLabel>(*e, std::string("Hud/") + child)->text;
  }
  std::unique_ptr<engine::Engine> e;
  Match3::Hud* hud = nullptr;
  Match3::Level* level = nullptr;
};

TEST_F(HudTest, StarPictureFollowsTheThresholds) {
  struct Case {
    int s1, s2, s3, score;
    int stars;
  };
  // In the last three rows the first threshold is 3000, the second 4000 and the third 1000. A
  // score of 3500 lies between the first two and gives 1, although it is past the third; 2000 fits
  // neither of the first two and gives 3.
  const Case cases[] = {
      {1000, 2000, 3000, 0, 0},
      {1000, 2000, 3000, 999, 0},
      {1000, 2000, 3000, 1000, 1},
      {1000, 2000, 3000, 1999, 1},
      {1000, 2000, 3000, 2000, 2},
      {1000, 2000, 3000, 2999, 2},
      {1000, 2000, 3000, 3000, 3},
      {1000, 2000, 3000, 90000, 3},
      // Out of order: the tests run one after another and the third wins.
      {3000, 4000, 1000, 2000, 3},
      {3000, 4000, 1000, 3500, 1},
      {3000, 4000, 1000, 500, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.s1 << "/" << c.s2 << "/" << c.s3 << " score " << c.score);
    level->score1Star = c.s1;
    level->score2Star = c.s2;
    level->score3Star = c.s3;
    hud->SetScore(c.score);
    EXPECT_EQ(hud->StarIndex(), c.stars);
    std::string expected = "0000";
    // One picture shows for every count, zero included: no stars reads "1000" and two stars
    // "0010".
    expected[static_cast<size_t>(c.stars)] = '1';
    EXPECT_EQ(Visible(), expected);
  }
}

TEST_F(HudTest, TooFewStarPicturesShowNone) {
  // Leaves pictures 0 and 1. A score of 3000 asks for picture 3, so nothing is shown, while
  // StarIndex still reports 3.
  hud->stars.resize(2);
  hud->SetScore(1000);
  EXPECT_EQ(Visible(), "01");
  hud->SetScore(3000);
  EXPECT_EQ(hud->StarIndex(), 3);
  EXPECT_EQ(Visible(), "00");
}

TEST_F(HudTest, WithoutAMovesLevelOnlyRemainingAndStarsChange) {
  // Checked before the test calls the hud, so the message dates from loading the scene.
  EXPECT_EQ(levels_test::LogCount(*e, "LevelMoves not found on the Level object"), 1);
  hud->SetScore(2500);
  hud->SetTarget(40);
  hud->SetRemaining(7);
  EXPECT_EQ(Text("Score"), "designer");
  EXPECT_EQ(Text("Target"), "designer");
  EXPECT_EQ(Text("TargetTextTest"), "designer");
  EXPECT_EQ(Text("Remaining"), "7");
  EXPECT_EQ(Visible(), "0010");
  // The string overload adds a slash to what it is given; the number above is shown bare.
  hud->SetRemaining(std::string("1:05"));
  EXPECT_EQ(Text("Remaining"), "1:05/");
}

TEST_F(HudTest, CaptionsFollowTheLevelKind) {
  struct Case {
    Match3::LevelType type;
    const char* remaining;
    const char* target;
  };
  // The order matters: OnlyScore sets no captions, so its row expects those left by the Moves row
  // before it.
  const Case cases[] = {
      {Match3::LevelType::Timer, "time remaining", "target score"},
      {Match3::LevelType::Obstacle, "moves remaining", "bubbles remaining"},
      {Match3::LevelType::Moves, "moves", "target score"},
      {Match3::LevelType::OnlyScore, "moves", "target score"},  // unchanged
  };
  for (const Case& c : cases) {
    hud->SetLevelType(c.type);
    EXPECT_EQ(Text("RemainingSub"), c.remaining);
    EXPECT_EQ(Text("TargetSub"), c.target);
  }
}

TEST_F(HudTest, WinKeepsTheBestStarCount) {
  struct Case {
    int stored;  // -1: absent
    int score;
    int expected;  // -1: still absent
  };
  // A stored 2 is not lowered by a one-star win, a stored 1 is raised to 3, and a win with no
  // stars writes no key at all.
  const Case cases[] = {{2, 1000, 2}, {-1, 0, -1}, {1, 3000, 3}, {-1, 2000, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stored " << c.stored << " score " << c.score);
    e->Store().DeleteAll();
    if (c.stored >= 0) e->Store().SetInt("Level04stars", c.stored);
    hud->SetScore(c.score);
    hud->OnGameWin(c.score);
    EXPECT_EQ(e->Store().HasKey("Level04stars"), c.expected >= 0);
    if (c.expected >= 0) {
      EXPECT_EQ(e->Store().GetInt("Level04stars", 0), c.expected);
    }
  }
  auto* screen = Get<Match3::GameOver>(*e, "GameOver");
  EXPECT_EQ(screen->LastShown(), Match3::GameOver::Shown::Win);
  // The count comes from the last case, whose score of 2000 earns two stars.
  EXPECT_EQ(screen->ShownStars(), 2);
}

TEST_F(HudTest, LossOpensTheResultsScreenWithoutStars) {
  // A three-star score, so the missing key shows that a loss saves nothing however high the score.
  hud->SetScore(3000);
  hud->OnGameLose();
  EXPECT_EQ(Get<Match3::GameOver>(*e, "GameOver")->LastShown(), Match3::GameOver::Shown::Lose);
  EXPECT_FALSE(e->Store().HasKey("Level04stars"));
}

}  // namespace
