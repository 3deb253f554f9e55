// The level kinds on real boards. The boards are written as text with a row
// of stumps on top, so nothing enters from above and every fall and cascade
// is known in advance; normal pieces score 10, bubbles 20.
#include <gtest/gtest.h>

#include <string>

#include "board/game_grid.h"
#include "levels/game_over.h"
#include "levels/hud.h"
#include "levels/level.h"
#include "levels/level_moves.h"
#include "levels/level_obstacles.h"
#include "levels/level_state.h"
#include "levels/level_timer.h"
#include "tests/levels/level_scene.h"
#include "tests/support/recording_haptics.h"

namespace {

using levels_test::Get;

class LevelKinds : public ::testing::Test {
protected:
  void Open(const std::string& scene) {
    levels_test::Load(*e, scene);
    grid = Get<Match3::GameGrid>(*e, "GameGrid");
    level = Get<Match3::Level>(*e, "Level");
    screen = Get<Match3::GameOver>(*e, "GameOver");
    ASSERT_TRUE(grid && level && screen);
    Settle();
  }
  // Drags the piece at (x, y) one row down.
  void SwapDown(int x, int y) {
    grid->PressPiece(grid->PieceAt(x, y));
    grid->EnterPiece(grid->PieceAt(x, y + 1));
    grid->ReleasePiece();
  }
  // Runs frames until the board is full and still.
  void Settle() {
    for (int i = 0; i < 600 && grid->IsFilling(); ++i) e->Step(1.0f / 60.0f);
    ASSERT_FALSE(grid->IsFilling());
    e->Step(1.0f / 60.0f);
  }
  std::string ResultScore() const { return screen->scoreText->text; }

  std::unique_ptr<engine::Engine> e = levels_test::MakeEngine();
  Match3::GameGrid* grid = nullptr;
  Match3::Level* level = nullptr;
  Match3::GameOver* screen = nullptr;
};

// In the "Moves" board, columns 9-12 hold a line whose fall makes a second
// line: the swap's own match scores 30 and its cascade 30 more. Columns 0-8
// hold three single lines, at x 2, 5 and 8.
constexpr int kCascadeX = 11;

TEST_F(LevelKinds, DecisionDuringAFillIsShownWhenStillWithTheCascadesPoints) {
  Open("Moves");
  auto* moves = dynamic_cast<Match3::LevelMoves*>(level);
  moves->numMoves = 1;
  SwapDown(kCascadeX, 2);
  EXPECT_TRUE(grid->IsGameOver());
  EXPECT_EQ(level->CurrentScore(), 30);
  EXPECT_EQ(screen->LastShown(), Match3::GameOver::Shown::None);
  Settle();
  EXPECT_EQ(level->CurrentScore(), 60);
  EXPECT_EQ(screen->WinsShown(), 1);
  EXPECT_EQ(ResultScore(), "60");
  EXPECT_EQ(screen->ShownStars(), 2);
  EXPECT_EQ(e->Store().GetInt("Movesstars", 0), 2);
  const std::string state = Match3::DescribeLevelState(*e);
  EXPECT_NE(state.find("decided: win"), std::string::npos) << state;
  EXPECT_NE(state.find("results: win, 2 stars"), std::string::npos) << state;
}

TEST_F(LevelKinds, PlainMovesDecideOnlyWhenTheMovesRunOut) {
  Open("Moves");  // 3 moves, target 30
  SwapDown(2, 2);
  Settle();
  EXPECT_EQ(level->CurrentScore(), 30);
  EXPECT_FALSE(grid->IsGameOver());
  SwapDown(5, 2);
  Settle();
  EXPECT_FALSE(grid->IsGameOver());
  SwapDown(8, 2);
  Settle();
  EXPECT_EQ(screen->LastShown(), Match3::GameOver::Shown::Win);
  EXPECT_EQ(level->hud->remainingText->text, "0");
  EXPECT_EQ(levels_test::LogCount(*e, "numMoves - _movesUsed= 1"), 1);
  // Plain mode writes neither the score nor the target label.
  EXPECT_EQ(level->hud->scoreText->text, "designer");
}

TEST_F(LevelKinds, PlainMovesJudgeTheLastSwapBeforeItsCascade) {
  Open("Moves");
  auto* moves = dynamic_cast<Match3::LevelMoves*>(level);
  moves->numMoves = 1;
  moves->targetScore = 40;
  SwapDown(kCascadeX, 2);
  Settle();
  EXPECT_EQ(level->CurrentScore(), 60);
  EXPECT_EQ(screen->LastShown(), Match3::GameOver::Shown::Lose);
  EXPECT_EQ(screen->LossesShown(), 1);
}

TEST_F(LevelKinds, OnlyScoreWinsAtTheEndOfTheMoveAfterTheTargetIsReached) {
  Open("OnlyScore");  // target 50, 5 moves
  Match3::Hud& hud = *level->hud;
  EXPECT_EQ(hud.scoreText->text, "0/50");
  EXPECT_FALSE(e->FindByPath("Hud/Remaining")->ActiveFlag());
  EXPECT_FALSE(e->FindByPath("Hud/TargetSub")->ActiveFlag());
  SwapDown(kCascadeX, 2);  // 30 of its own, 30 from the cascade
  Settle();
  EXPECT_EQ(level->CurrentScore(), 60);
  EXPECT_FALSE(grid->IsGameOver());
  EXPECT_FALSE(e->Store().HasKey("Level01"));
  SwapDown(2, 2);
  EXPECT_TRUE(grid->IsGameOver());
  EXPECT_TRUE(screen->onlyScore);
  // The completion marker woke inside the move ("OnlyScore" has no digits).
  EXPECT_EQ(e->Store().GetString("Level01"), "Unlock");
  EXPECT_EQ(hud.remainingText->text, "3");
  Settle();
  EXPECT_EQ(hud.scoreText->text, "90/50");
  levels_test::Run(*e, 3.0f);
  EXPECT_EQ(screen->WinsShown(), 1);
  EXPECT_FALSE(screen->scoreText->visible);
}

TEST_F(LevelKinds, OnlyScoreReachedByTheLastMoveWinsTwice) {
  Open("OnlyScore");
  auto* moves = dynamic_cast<Match3::LevelMoves*>(level);
  moves->numMoves = 1;
  moves->targetScore = 30;
  SwapDown(kCascadeX, 2);
  Settle();
  EXPECT_EQ(screen->WinsShown(), 2);
  EXPECT_EQ(screen->LossesShown(), 0);
  EXPECT_EQ(levels_test::LogCount(*e, "playerPrefsDone active = true"), 1);
}

// The obstacle boards: in "...Late" scenes the bubble sits beside the
// cascade's line, elsewhere above the swap's own line (swap at x 2). Columns
// 4-7 of the other boards hold a harmless line (swap at x 6).
struct BonusCase {
  const char* scene;
  int finalScore;
  bool shownAtOnce;
};

TEST_F(LevelKinds, LastObstacleEarnsTheMoveBonus) {
  const BonusCase cases[] = {
      // moves level, 20 moves: every piece counts twice.
      {"MovesObstacles", 6 * 20 + 40 + 20 * 1000, true},
      {"MovesObstaclesLate", 6 * 20 + 40 + 19 * 1000, false},
      // obstacles level, 15 moves; the late one lists Bubble twice.
      {"Obstacles", 6 * 10 + 20 + 15 * 1000, true},
      {"ObstaclesLate", 6 * 10 + 20 + 14 * 1000, false},
  };
  for (const BonusCase& c : cases) {
    SCOPED_TRACE(c.scene);
    Open(c.scene);
    SwapDown(2, 2);
    EXPECT_EQ(screen->WinsShown(), c.shownAtOnce ? 1 : 0);
    const std::string atOnce = ResultScore();
    Settle();
    EXPECT_EQ(level->CurrentScore(), c.finalScore);
    EXPECT_EQ(screen->WinsShown(), 1);
    EXPECT_EQ(screen->LossesShown(), 0);
    // Shown at once: the score of that moment stays on the results.
    if (c.shownAtOnce) {
      EXPECT_EQ(ResultScore(), atOnce);
      EXPECT_NE(ResultScore(), std::to_string(c.finalScore));
    } else {
      EXPECT_EQ(ResultScore(), std::to_string(c.finalScore));
    }
  }
}

TEST_F(LevelKinds, ObstacleCountsStartFromTheBoard) {
  Open("ObstaclesLate");  // one bubble, listed twice
  EXPECT_EQ(dynamic_cast<Match3::LevelObstacles*>(level)->NumObstaclesLeft(), 2);
  EXPECT_EQ(level->hud->remainingSubText->text, "moves remaining");
  EXPECT_EQ(level->hud->targetSubtext->text, "bubbles remaining");
  Open("MovesObstacles");
  EXPECT_EQ(dynamic_cast<Match3::LevelMoves*>(level)->forSetStartHudUbstacles, 1);
  EXPECT_EQ(level->hud->targetTextTest->text, "1");
  EXPECT_EQ(level->hud->targetSubtext->text, "target score");
}

TEST_F(LevelKinds, WinThenLossInOneMove) {
  // The last move clears the last bubble with its own match while the score
  // stays below the target: the win is decided first, then the loss.
  Open("MovesObstacles");
  dynamic_cast<Match3::LevelMoves*>(level)->numMoves = 1;
  SwapDown(2, 2);
  EXPECT_EQ(screen->WinsShown(), 1);  // no fill ran yet: shown at once
  Settle();
  EXPECT_EQ(screen->LossesShown(), 1);
  EXPECT_EQ(screen->LastShown(), Match3::GameOver::Shown::Lose);

  // The same while the previous move's fill still runs: both decisions wait
  // and both show the outcome of the last one.
  Open("MovesObstacles");
  dynamic_cast<Match3::LevelMoves*>(level)->numMoves = 2;
  SwapDown(6, 2);
  SwapDown(2, 2);
  EXPECT_EQ(screen->LastShown(), Match3::GameOver::Shown::None);
  Settle();
  EXPECT_EQ(screen->WinsShown(), 0);
  EXPECT_EQ(screen->LossesShown(), 2);
}

TEST_F(LevelKinds, AWinShownIsFeltOnceAndALossNotAtAll) {
  testsupport::RecordingHaptics haptics;
  e->SetHaptics(&haptics);
  Open("Moves");
  dynamic_cast<Match3::LevelMoves*>(level)->numMoves = 1;
  SwapDown(2, 2);
  Settle();
  EXPECT_EQ(screen->WinsShown(), 1);
  EXPECT_EQ(haptics.buzzes, std::vector<int>{120});

  haptics.buzzes.clear();
  Open("Obstacles");
  dynamic_cast<Match3::LevelObstacles*>(level)->numMoves = 1;
  SwapDown(6, 2);
  Settle();
  EXPECT_EQ(screen->LossesShown(), 1);
  EXPECT_TRUE(haptics.buzzes.empty());
  e->SetHaptics(nullptr);
}

TEST_F(LevelKinds, ObstaclesLevelIsLostWhenMovesRunOutWithObstaclesLeft) {
  Open("Obstacles");
  dynamic_cast<Match3::LevelObstacles*>(level)->numMoves = 1;
  SwapDown(6, 2);
  Settle();
  EXPECT_EQ(screen->LossesShown(), 1);
  EXPECT_EQ(level->hud->remainingText->text, "0");
}

TEST_F(LevelKinds, CountdownCutsSecondsAndFreezesWhilePaused) {
  Open("Timer");  // 90 seconds; Open already ran a few frames
  auto* timer = dynamic_cast<Match3::LevelTimer*>(level);
  Match3::Hud& hud = *level->hud;
  EXPECT_EQ(levels_test::LogCount(*e, "LevelMoves not found on the Level object"), 1);
  EXPECT_EQ(hud.remainingSubText->text, "time remaining");
  EXPECT_EQ(hud.scoreText->text, "designer");
  struct Step {
    float dt;
    const char* label;
    bool decided;
  };
  const float start = timer->Elapsed();
  const Step steps[] = {
      {29.5f - start, "1:00/", false},  // 60.5 left
      {0.6f, "0:59/", false},           // 59.9 left
      {59.8f, "0:00/", false},          // 0.1 left
      {5.0f, "0:00/", true},            // one long frame past the end
      {1.0f, "0:00/", true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.label);
    if (s.dt > 50) {
      // A pause first: the countdown stands still.
      e->SetTimeScale(0);
      e->Step(20.0f);
      EXPECT_EQ(hud.remainingText->text, "0:59/");
      e->SetTimeScale(1);
    }
    e->Step(s.dt);
    EXPECT_EQ(hud.remainingText->text, s.label);
    EXPECT_EQ(grid->IsGameOver(), s.decided);
  }
  EXPECT_EQ(screen->LossesShown(), 1);
}

TEST(Countdown, TextHasTwoDigitSeconds) {
  EXPECT_EQ(Match3::CountdownText(1, 30), "1:30");
  EXPECT_EQ(Match3::CountdownText(0, 9), "0:09");
  EXPECT_EQ(Match3::CountdownText(12, 5), "12:05");
  EXPECT_EQ(Match3::CountdownText(0, 0), "0:00");
}

TEST_F(LevelKinds, TimeOutJudgesTheScoreOfThatMoment) {
  struct Case {
    int target;
    Match3::GameOver::Shown outcome;
  };
  const Case cases[] = {{30, Match3::GameOver::Shown::Win}, {31, Match3::GameOver::Shown::Lose}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    Open("Timer");
    auto* timer = dynamic_cast<Match3::LevelTimer*>(level);
    timer->timeInSeconds = 1;
    timer->targetScore = c.target;
    levels_test::Run(*e, 0.65f - timer->Elapsed());
    SwapDown(2, 2);  // 30 now, 30 more from the cascade after the time-out
    levels_test::Run(*e, 0.4f);
    EXPECT_TRUE(grid->IsGameOver());
    EXPECT_EQ(level->CurrentScore(), 30);
    Settle();
    EXPECT_EQ(level->CurrentScore(), 60);
    EXPECT_EQ(screen->LastShown(), c.outcome);
    EXPECT_EQ(screen->WinsShown() + screen->LossesShown(), 1);
  }
}

TEST_F(LevelKinds, NoTimeAtAllDecidesInTheFirstFrame) {
  levels_test::Load(*e, "Timer");
  auto* timer = Get<Match3::LevelTimer>(*e, "Level");
  timer->timeInSeconds = 0;
  e->Step(1.0f / 60.0f);
  EXPECT_TRUE(Get<Match3::GameGrid>(*e, "GameGrid")->IsGameOver());
}

}  // namespace
