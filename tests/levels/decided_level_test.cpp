// What the screens say once a level is decided while points are still
// clearing: the level card and the results card agree with the decision, and
// a loss shown over a win reads as a loss alone. Tiny boards with stumps on
// top, so nothing enters and every cascade is known.
#include <gtest/gtest.h>

#include <string>

#include "board/game_grid.h"
#include "engine/components.h"
#include "engine/engine.h"
#include "levels/game_over.h"
#include "levels/level.h"
#include "tests/levels/level_scene.h"

namespace levels_test {
namespace {

class DecidedLevel : public ::testing::Test {
protected:
  // Loads the scene, plays its one prepared swap (a line of three in the
  // bottom row) and waits until the board is still and the card has opened.
  void Play(const std::string& scene) {
    e_ = MakeEngine();
    e_->Store().SetString("lang", "En");
    Load(*e_, scene);
    levels_test::Run(*e_, 0.5f);
    Match3::GameGrid& grid = *Get<Match3::GameGrid>(*e_, "GameGrid");
    grid.SwapPieces(grid.PieceAt(2, 3), grid.PieceAt(2, 2));
    scoreWhenShown_ = Card().LastShown() == Match3::GameOver::Shown::None ? -1 : ShownScore();
    levels_test::Run(*e_, 4.0f);
    ASSERT_FALSE(grid.IsFilling());
  }
  Match3::GameOver& Card() { return *Get<Match3::GameOver>(*e_, "GameOver"); }
  Match3::Level& Rules() { return *Get<Match3::Level>(*e_, "Level"); }
  engine::TextLabel& Label(const std::string& path) { return *Get<engine::TextLabel>(*e_, path); }
  std::string Text(const std::string& path) { return Label(path).text.Str(); }
  int ShownScore() { return std::stoi(Text("GameOver/Screen/ScoreParent/Score")); }

  std::unique_ptr<engine::Engine> e_;
  int scoreWhenShown_ = -1;
};

// The last move's own line leaves 30 of 40; its cascade brings 60 after the
// level is lost. Nothing claims the goal; the card gives the real shortfall
// and says the cascade came too late.
TEST_F(DecidedLevel, ALossBeforeTheLastCascadeSaysSo) {
  Play("LateCascade");
  ASSERT_EQ(Card().LastShown(), Match3::GameOver::Shown::Lose);
  EXPECT_EQ(Rules().ScoreAtDecision(), 30);
  EXPECT_EQ(Rules().CurrentScore(), 60);
  EXPECT_EQ(Text("Hud/Readout/Score"), "Score: 60");
  EXPECT_EQ(Text("Hud/Readout/Goal"), "10 short");
  // The star the later points light on the level card is greyed.
  auto* star = Get<engine::ImageElement>(*e_, "Hud/Star1");
  EXPECT_TRUE(star->visible);
  EXPECT_LT(star->color.r, 1.0f);
  EXPECT_EQ(Text("GameOver/Screen/Reason"), "Out of moves, 10 points short of the target");
  EXPECT_EQ(Text("GameOver/Screen/LossScore"), "Your score: 60");
  EXPECT_TRUE(Label("GameOver/Screen/Late").visible);
  EXPECT_EQ(Text("GameOver/Screen/Late"), "The last cascade's 30 points came too late");
}

// The last bubble goes with the last move's own line while the score stays
// far short: the win comes first (and opens the next level), then the loss
// over it. The card on top is the loss's, whole.
TEST_F(DecidedLevel, ALossOverAWinReadsAsALoss) {
  Play("LastBubbleLastMove");
  EXPECT_EQ(Card().WinsShown(), 1);
  EXPECT_EQ(Card().LossesShown(), 1);
  ASSERT_EQ(Card().LastShown(), Match3::GameOver::Shown::Lose);
  // The win's unlock stays (a scene name without digits opens Level01).
  EXPECT_EQ(e_->Store().GetString("Level01"), "Unlock");
  EXPECT_TRUE(Label("GameOver/Screen/LoseText").visible);
  EXPECT_FALSE(e_->FindByPath("GameOver/Screen/Passed")->ActiveFlag());
  for (const auto& star : Card().stars) EXPECT_FALSE(star->visible);
  const int pointsShort = 100000 - Rules().ScoreAtDecision();
  EXPECT_EQ(Text("GameOver/Screen/Reason"),
            "Out of moves, " + std::to_string(pointsShort) + " points short of the target");
  EXPECT_FALSE(Label("GameOver/Screen/Bonus").visible);
  EXPECT_FALSE(e_->FindByPath("GameOver/Screen/Buttons/Done")->ActiveFlag());
}

// A win decided with the cascade still to come: the card counts the points
// that land after it opened, as the level card does.
TEST_F(DecidedLevel, AWinsCardCountsThePointsStillClearing) {
  Play("BubbleWinCascade");
  ASSERT_EQ(Card().LastShown(), Match3::GameOver::Shown::Win);
  EXPECT_EQ(scoreWhenShown_, Rules().ScoreAtDecision());
  EXPECT_GT(Rules().CurrentScore(), Rules().ScoreAtDecision());
  EXPECT_EQ(ShownScore(), Rules().CurrentScore());
  EXPECT_TRUE(Label("GameOver/Screen/ScoreParent/Score").visible);
  EXPECT_TRUE(Label("GameOver/Screen/ScoreParent/ScoreCaption").visible);
}

}  // namespace
}  // namespace levels_test
