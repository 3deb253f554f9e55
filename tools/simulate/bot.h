#pragma once

#include <cstdint>
#include <vector>

#include "engine/random.h"
#include "tools/simulate/move_finder.h"

namespace simulate {

enum class BotKind { Random, Greedy, Goal, Lookahead };

// How a bot plays: which one, how often it sees its best move and how long
// it thinks before each move.
struct BotSettings {
  BotKind kind = BotKind::Random;
  // The chance of taking the best move; otherwise any move the board takes.
  // Below 0: the bot's own default (1 for greedy, kPersonSkill for goal).
  double skill = -1;
  // Game seconds of thinking once the board is still, before each move.
  // Below 0: kPersonPaceSeconds on timer levels, none on levels with moves.
  double paceSeconds = -1;
};

// A person sees the best move most of the time, not always.
inline constexpr double kPersonSkill = 0.8;
// With the board's fill after each swap, a 90 s level gets 30 to 40 moves.
inline constexpr double kPersonPaceSeconds = 1.6;

double SkillOf(const BotSettings& bot);
double PaceOf(const BotSettings& bot, bool timerLevel);

// What the level asks of the player, as the goal-aware bot weighs it.
struct Goal {
  std::vector<int> obstacleKinds;  // kinds the level counts down, by the board's numbering
};

// What a swap would do on the still board, counted without touching it.
struct MoveEffect {
  int cleared = 0;         // pieces its lines, the specials they fire and rainbows take off
  int obstacleHits = 0;    // hits on the goal's obstacles beside (or under) cleared cells
  int linePiecesMade = 0;  // lines of four: a row or column piece is left
  int rainbowsMade = 0;    // lines of five, or an L or T of five
  int specialsUsed = 0;    // row, column and rainbow pieces the swap fires
};

MoveEffect EffectOf(const BoardView& board, const Move& move, const Goal& goal);

// How much a person would like the swap: the goal's obstacles first, then
// special pieces made and used, then pieces cleared, a little lower on the
// board (more falls, more chance of a cascade).
double GoalValue(const BoardView& board, const Move& move, const Goal& goal);

// The move of highest GoalValue; ties go to the first in the list. The list
// must not be empty.
const Move& BestGoalMove(const std::vector<Move>& moves, const BoardView& board, const Goal& goal);

class Bot {
public:
  Bot(BotSettings settings, std::uint64_t seed);

  // One of the moves (not empty); the board and goal matter to the goal-aware bot.
  const Move& Pick(const std::vector<Move>& moves, const BoardView& board, const Goal& goal);
  // The think time before the next move, varied as a person's would be.
  double ThinkSeconds(bool timerLevel);

private:
  BotSettings settings_;
  double skill_;
  engine::Random rng_;  // the bot's own, so its choices leave the game's draws alone
};

}  // namespace simulate
