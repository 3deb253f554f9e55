#pragma once

#include <ostream>
#include <string>

#include "tools/simulate/move_finder.h"

namespace simulate {

// One accepted swap of a play and what came of it, up to the next swap (or
// the end of the play): what a replay keeps of a move (its frame and cells)
// and what a move trace writes of it (the rest).
struct PlayedMove {
  long long frame = 0;  // engine steps since the play began, before the swap
  Move move;
  // Of the pieces, specials and obstacles from this swap to the next one.
  long long cleared = 0;
  long long specialsMade = 0;
  long long specialsFired = 0;
  long long obstaclesHit = 0;  // hits that broke an obstacle count too
  long long obstaclesBroken = 0;
  int obstaclesLeft = 0;  // as the level counts them, before the next swap
  int score = 0;          // likewise
};

// "right", "left", "down" or "up": where the pressed piece went.
const char* DirectionOf(const Move& m);

// One line of a move trace (JSON, no line break): play, move number from 1,
// cells, direction and the counts of `played`.
std::string TraceLine(const std::string& scene, const std::string& bot, int play, int moveNumber,
                      const PlayedMove& played);

}  // namespace simulate
