#pragma once

#include <optional>
#include <span>

#include "board/piece_types.h"

namespace engine {
class Behaviour;
}

namespace Match3 {

class Level;

// Where the player stands in the level of the scene, whatever its kind: the
// score, the goal and how far it is, and the moves or time left.
struct LevelStanding {
  enum class Goal { Score, Obstacles };
  Goal goal = Goal::Score;
  bool timed = false;  // a countdown, not a move limit
  int score = 0;
  int targetScore = 0;  // score goals, and obstacle goals the score also wins
  // An obstacle goal that reaching `targetScore` by the last move wins as
  // well: clearing them wins at once, the score when the moves run out.
  bool scoreWinsToo = false;
  int obstaclesLeft = 0;  // obstacle goals, never below 0
  // The level's own list, read in place: the display reads it every frame.
  std::span<const PieceType> obstacleKinds;
  int movesLeft = 0;  // move limits
  int movesMade = 0;  // move limits; a countdown counts no moves
  int moveBonusPerMove = 0;
  bool decided = false;
  bool won = false;
  int scoreAtDecision = 0;  // once decided
};

// The standing of the level on the scene object named "Level"; none when the
// scene has no level.
std::optional<LevelStanding> StandingOfScene(const engine::Behaviour& from);
std::optional<LevelStanding> StandingOf(const Level& level);

}  // namespace Match3
