#include "tools/simulate/lookahead_bot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/simulate/play.h"

namespace simulate {
namespace {

// The board as text again: colour digits, '?' for a piece still to come,
// '_' for a free cell (none should be left).
std::vector<std::string> Text(const BoardView& b) {
  std::vector<std::string> rows;
  for (int y = 0; y < b.height; ++y) {
    std::string row;
    for (int x = 0; x < b.width; ++x) {
      const CellView& c = b.At(x, y);
      if (c.kind == 0)
        row += '_';
      else if (!c.colored && c.movable)
        row += '?';
      else if (c.colored)
        row += static_cast<char>('0' + c.color);
      else
        row += '.';
    }
    rows.push_back(row);
  }
  return rows;
}

TEST(BoardAfter, LinesClearObstaclesTakeHitsAndPiecesFall) {
  const Goal bubbles{{2}};
  const struct {
    std::vector<std::string> board;
    Move move;
    std::vector<std::string> after;
    int cleared, hits;
  } cases[] = {
      // A line of three on the bottom row; the bubble above its middle goes.
      {{"234", "1b5", "011"}, {0, 1, 0, 2}, {"???", "2?4", "035"}, 3, 1},
      // A row piece in the line takes its whole row.
      {{"1203", "r045"}, {2, 0, 2, 1}, {"????", "1243"}, 4, 0},
      // A fixed cell falls not; the cell under it waits for a piece unknown.
      {{"4.5", "121", "313"}, {1, 1, 1, 2}, {"?.?", "4?5", "323"}, 3, 0},
  };
  for (const auto& c : cases) {
    AfterEffects fx;
    const BoardView after = BoardAfter(BoardFromText(c.board), c.move, bubbles, &fx);
    EXPECT_EQ(Text(after), c.after) << c.board[0];
    EXPECT_EQ(fx.cleared, c.cleared) << c.board[0];
    EXPECT_EQ(fx.obstacleHits, c.hits) << c.board[0];
  }
}

// Two moves clear three now; only one of them makes the falls line up three
// more beside the goal's bubble.
TEST(LookaheadBot, PrefersTheMoveWhoseFallsHitTheGoal) {
  const Goal bubbles{{2}};
  const BoardView board = BoardFromText({
      "4535",
      "1b33",
      "0520",
      "3003",
  });
  const std::vector<Move> moves = FindMoves(board);
  ASSERT_FALSE(moves.empty());
  const Move best = BestLookaheadMove(moves, board, bubbles);
  AfterEffects fx;
  BoardAfter(board, best, bubbles, &fx);
  for (const Move& m : moves) {
    AfterEffects other;
    BoardAfter(board, m, bubbles, &other);
    EXPECT_GE(fx.obstacleHits, other.obstacleHits) << m.ax << "," << m.ay;
  }
}

TEST(LookaheadBot, PlaysAGameLevelToItsEnd) {
  PlaySetup setup;
  setup.contentDir = PRICKLE_CONTENT_DIR;
  setup.scene = "Level15";
  setup.bot.kind = BotKind::Lookahead;
  PlayResult r;
  std::string error;
  ASSERT_TRUE(PlayOnce(setup, PlaySeed(1, 0), &r, &error)) << error;
  EXPECT_TRUE(r.decided);
  EXPECT_EQ(r.refusedMoves, 0);
}

}  // namespace
}  // namespace simulate
