// The bots' fast move search against the one-swap-at-a-time search: the same
// moves in the same order, with the same count of cleared pieces, so every bot
// choice and every simulate report stays as it was.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/simulate/move_finder.h"

namespace simulate {
namespace {

// One cell as the game deals them, in rough proportion: mostly ordinary
// pieces of `colours` colours, then holes, fixed blockers, bubbles, stones,
// boxes, row and column pieces and rainbows; `odd` of every thousand cells
// are views the game does not make (a movable piece without a colour, a
// coloured piece that does not clear) so the search holds for any view.
CellView RandomCell(std::mt19937& rng, int colours, int obstacles, int odd) {
  std::uniform_int_distribution<int> colour(0, colours - 1), percent(0, 99), permille(0, 999);
  const int c = colour(rng);
  if (permille(rng) < odd)
    return percent(rng) < 50 ? CellView{true, false, -1, false, true, 1}
                             : CellView{true, true, c, false, false, 1};
  if (percent(rng) >= obstacles) {
    const int special = percent(rng);
    if (special < 3) return CellView{true, true, 6, true, true, 5};  // rainbow
    if (special < 6) return CellView{true, true, c, false, true, 3 + special % 2};
    return CellView{true, true, c, false, true, 1};
  }
  switch (percent(rng) % 6) {
    case 0:
      return CellView{};  // a hole, or a cell nothing was put in
    case 1:
      return CellView{false, true, 9, false, false, 7};  // a coloured blocker
    case 2:
      return CellView{false, false, -1, false, true, 2};  // bubble
    case 3:
      return CellView{false, false, -1, false, true, 9 + percent(rng) % 2};  // stone
    case 4:
      return CellView{false, false, -1, false, true, 11 + percent(rng) % 2};  // wooden box
    default:
      return CellView{false, false, -1, false, false, 0};  // empty
  }
}

BoardView RandomBoard(std::mt19937& rng, int width, int height, int colours, int obstacles,
                      int odd) {
  BoardView b{width, height, std::vector<CellView>(static_cast<size_t>(width * height))};
  for (CellView& c : b.cells) c = RandomCell(rng, colours, obstacles, odd);
  return b;
}

void ExpectSameMoves(const BoardView& b, const std::string& what) {
  const std::vector<Move> want = FindMovesCellByCell(b);
  const std::vector<Move> got = FindMoves(b);
  ASSERT_EQ(got.size(), want.size()) << what;
  for (size_t i = 0; i < want.size(); ++i) {
    ASSERT_EQ(got[i], want[i]) << what << ", move " << i;
    ASSERT_EQ(got[i].cleared, want[i].cleared) << what << ", move " << i;
  }
}

// Sizes from 1x1 to the board's largest, few and many colours, few and many
// obstacles; rainbows, row and column pieces and odd views throughout.
TEST(FindMovesByLanes, AgreesWithTheCellByCellSearchOnRandomBoards) {
  std::mt19937 rng(20261224);
  std::uniform_int_distribution<int> side(1, 12), colours(2, 7), obstacles(0, 60), odd(0, 20),
      percent(0, 99);
  // PRICKLE_RANDOM_BOARDS sets another count (millions were checked this way).
  const char* count = std::getenv("PRICKLE_RANDOM_BOARDS");
  const int boards = count ? std::atoi(count) : 200000;
  long long moves = 0, rainbows = 0;
  for (int i = 0; i < boards; ++i) {
    // One board in fifty as large as a board may be.
    const bool large = percent(rng) < 2;
    const int width = large ? 40 - percent(rng) % 8 : side(rng);
    const int height = large ? 40 - percent(rng) % 8 : side(rng);
    const BoardView b = RandomBoard(rng, width, height, colours(rng), obstacles(rng), odd(rng));
    ExpectSameMoves(b, "board " + std::to_string(i) + " (" + std::to_string(width) + "x" +
                           std::to_string(height) + ")");
    if (HasFatalFailure()) return;
    moves += static_cast<long long>(FindMoves(b).size());
    for (const CellView& c : b.cells) rainbows += c.rainbow ? 1 : 0;
  }
  // The boards held moves and rainbows in plenty.
  EXPECT_GT(moves, boards * 3LL);
  EXPECT_GT(rainbows, boards / 2);
}

TEST(FindMovesByLanes, HandMadeBoards) {
  const std::vector<std::vector<std::string>> boards = {
      {"0010", "2304"},                  // a longer line below an earlier one
      {"0*1", "234"},                    // a rainbow beside two colours
      {"**", "01"},                      // two rainbows
      {"*0", "*0", "10"},                // a rainbow column beside its own colour
      {"0b0", "101", "s0w"},             // obstacles beside a line
      {"r00c", "0rc0", "c00r"},          // row and column pieces in lines
      {"#0#", "010", "#0#"},             // fixed blockers in a line's way
      {"0101", "1010", "0101", "1010"},  // every swap of two colours
      {"0", "0", "1", "0"},              // a one-cell-wide board
      {"0010"},                          // a one-row board
  };
  for (const auto& rows : boards) ExpectSameMoves(BoardFromText(rows), rows[0] + "...");
}

// Boards the lanes have no room for, and colour numbers that do not fit a
// byte, are searched cell by cell: the answer stays the same.
TEST(FindMovesByLanes, BoardsOutsideTheLanesRoom) {
  std::mt19937 rng(5);
  ExpectSameMoves(RandomBoard(rng, 60, 50, 4, 10, 0), "60x50");
  BoardView b = BoardFromText({"0010", "2304"});
  for (CellView& c : b.cells)
    if (c.color == 0) c.color = 300;
  ExpectSameMoves(b, "colour 300");
  EXPECT_EQ(FindMoves(b).size(), 2u);
}

TEST(FindMovesByLanes, RefusesABoardWhoseCellsDoNotMatchItsSize) {
  BoardView b = BoardFromText({"0010", "2304"});
  b.cells.pop_back();
  const auto message = [&b](std::vector<Move> (*search)(const BoardView&)) -> std::string {
    try {
      search(b);
    } catch (const std::invalid_argument& e) {
      return e.what();
    }
    return "no error";
  };
  EXPECT_EQ(message(FindMoves), "FindMoves: a 4x2 board needs 8 cells, not 7");
  EXPECT_EQ(message(FindMovesCellByCell), "FindMovesCellByCell: a 4x2 board needs 8 cells, not 7");
  EXPECT_TRUE(FindMoves(BoardView{}).empty());
}

}  // namespace
}  // namespace simulate
