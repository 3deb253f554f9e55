#pragma once

#include <vector>

#include "tools/simulate/bot.h"
#include "tools/simulate/move_finder.h"

namespace simulate {

// The board a swap leaves once its lines (and the lines the falls make of
// pieces already on the board) are cleared and the pieces above have fallen.
// The pieces that would come in from the top are not known yet: their cells
// are left without a colour, so they take part in no line. Goal obstacles
// beside a cleared cell take a hit: bubbles and boxes go, stones stay.
struct AfterEffects {
  int cleared = 0;       // pieces, in every line the swap and its falls make
  int obstacleHits = 0;  // on the goal's obstacles
};
BoardView BoardAfter(const BoardView& board, const Move& move, const Goal& goal,
                     AfterEffects* effects = nullptr);

// How many of the best moves by the goal rule the look-ahead looks past.
inline constexpr int kLookaheadBreadth = 8;

// The move whose own value, plus most of the value of the best move on the
// board it leaves, is highest: the strongest bot, for a level's ceiling.
// Ties go to the first in the list. The list must not be empty.
const Move& BestLookaheadMove(const std::vector<Move>& moves, const BoardView& board,
                              const Goal& goal);

}  // namespace simulate
