// The goal-aware bot and the player model, on the game's own levels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tools/simulate/simulate_run.h"
#include "tools/simulate/bot.h"
#include "tools/simulate/move_finder.h"

namespace simulate {
namespace {

using simulate_test::Lines;
using simulate_test::RunCommand;

struct EffectCase {
  const char* what;
  std::vector<std::string> rows;
  Move move;
  MoveEffect effect;
};

TEST(GoalAwareBot, CountsWhatASwapDoesForTheGoal) {
  const EffectCase cases[] = {
      {"a line of three beside a bubble hits it once",
       {"0010", "bb..", "...."},
       {2, 0, 3, 0},
       {3, 2, 0, 0, 0}},
      {"a line of four leaves a line piece", {"00103", "44044"}, {2, 0, 2, 1}, {4, 0, 1, 0, 0}},
      {"a line of five leaves a rainbow", {"00100", "34043"}, {2, 0, 2, 1}, {5, 0, 0, 1, 0}},
      {"a row piece in the line fires its row, bubble and all",
       {"0r1b", "5305", "1241"},
       {2, 0, 2, 1},
       {3, 1, 0, 0, 1}},
      {"a rainbow onto a colour takes that colour and the other rainbows",
       {"*120", "3141", "b*51"},
       {0, 0, 1, 0},
       {6, 1, 0, 0, 1}},
      {"two rainbows take the whole board, a bubble cleared outright",
       {"**0", "b12"},
       {0, 0, 1, 0},
       {5, 1, 0, 0, 2}},
  };
  const Goal bubbles{{2}};
  for (const EffectCase& c : cases) {
    SCOPED_TRACE(c.what);
    const BoardView board = BoardFromText(c.rows);
    const MoveEffect e = EffectOf(board, c.move, bubbles);
    EXPECT_EQ(e.cleared, c.effect.cleared);
    EXPECT_EQ(e.obstacleHits, c.effect.obstacleHits);
    EXPECT_EQ(e.linePiecesMade, c.effect.linePiecesMade);
    EXPECT_EQ(e.rainbowsMade, c.effect.rainbowsMade);
    EXPECT_EQ(e.specialsUsed, c.effect.specialsUsed);
    // The bot weighs a board's moves one after another on one counter: what
    // one swap marked must not leak into the next one's count.
    const std::vector<Move> moves = FindMoves(board);
    if (moves.empty()) continue;
    size_t best = 0;
    for (size_t i = 1; i < moves.size(); ++i)
      if (GoalValue(board, moves[i], bubbles) > GoalValue(board, moves[best], bubbles)) best = i;
    EXPECT_EQ(&BestGoalMove(moves, board, bubbles), &moves[best]);
  }
}

// The game's obstacle levels, where the greedy bot used to lose to chance.
TEST(GoalAwareBot, BeatsTheRandomBotOnEveryObstacleLevel) {
  for (const char* scene : {"Level03", "Level04", "Level07", "Level11", "Level13", "Level15"}) {
    SCOPED_TRACE(scene);
    const auto lines = Lines(RunCommand({"simulate", "--scene", scene, "--plays", "40", "--seed",
                                         "5", "--bot", "random,goal", "--json"},
                                        PRICKLE_CONTENT_DIR));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_GT(lines[1]["win_rate"].get<double>(), lines[0]["win_rate"].get<double>());
  }
}

// A 90-second countdown with a target out of reach: a person makes 30 to 40
// moves, not one every frame the board is still, and loses on time.
TEST(PlayerModel, PaceGivesATimerLevelAPersonsMoves) {
  const auto paced = Lines(
      RunCommand({"simulate", "--scene", "Timer90", "--plays", "8", "--bot", "goal", "--json"},
                 TEST_CONTENT_DIR));
  const double moves = paced[0]["moves_used_mean"];
  EXPECT_GE(moves, 30);
  EXPECT_LE(moves, 40);
  EXPECT_EQ(paced[0]["pace_seconds"], kPersonPaceSeconds);
  EXPECT_EQ(paced[0]["losses_by_reason"]["time_up"], 8);
  const auto hasty = Lines(RunCommand(
      {"simulate", "--scene", "Timer90", "--plays", "4", "--bot", "goal", "--pace", "0", "--json"},
      TEST_CONTENT_DIR));
  EXPECT_GT(hasty[0]["moves_used_mean"].get<double>(), 60);
}

TEST(PlayerModel, LossReasonsAddUpToTheLosses) {
  // A moves level, an obstacles level and a countdown, played badly.
  for (const char* scene : {"Level06", "Level07", "Level10"}) {
    SCOPED_TRACE(scene);
    const auto lines = Lines(RunCommand({"simulate", "--scene", scene, "--plays", "40", "--bot",
                                         "random", "--pace", "2.5", "--json"},
                                        PRICKLE_CONTENT_DIR));
    const nlohmann::json& j = lines[0];
    int sum = 0;
    double shares = 0;
    for (const auto& [reason, n] : j["losses_by_reason"].items()) sum += n.get<int>();
    for (const auto& [reason, share] : j["loss_shares"].items()) shares += share.get<double>();
    EXPECT_GT(j["losses"].get<int>(), 0);
    EXPECT_EQ(sum, j["losses"].get<int>());
    EXPECT_NEAR(shares, 1.0, 1e-9);
  }
}

}  // namespace
}  // namespace simulate
