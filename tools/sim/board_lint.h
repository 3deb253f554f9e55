#pragma once

#include <string>
#include <vector>

#include "board/game_grid.h"

namespace sim {

// A finding about a board as its level starts, with where it is in words.
struct BoardFinding {
  bool error = true;
  std::string what;
};

// Checks a freshly built board (before its first fill step) for what the
// game would quietly change or what can never happen on it: a line already
// there (cleared at once for free points), a board that is full and has no
// swap that makes a line (reset at once), and obstacles of the goal kinds
// that no piece can ever reach. Cells are reached as pieces reach them:
// entering from above, falling, sliding diagonally past what does not
// move, and through obstacles once a clear beside them breaks them. A
// tutorial board (which never fills) is not checked.
std::vector<BoardFinding> LintStartBoard(const Match3::GameGrid& board,
                                         const std::vector<Match3::PieceType>& goalKinds);

// The board's obstacle kinds against the ones a level counts: those on the
// board it does not list, and those it lists that are not on the board.
std::vector<BoardFinding> LintObstacleKinds(Match3::GameGrid& board,
                                            const std::vector<Match3::PieceType>& goalKinds);

}  // namespace sim
