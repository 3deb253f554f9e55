/*
 * Tests the bots' move search on two kinds of board. Hand-written text boards come with their
 * expected moves and cleared counts, and the greedy bot's pick is checked on them too. Boards
 * dealt by the engine have no written answer, so there Match3::AcceptedSwaps supplies the list.
 * Both tests compare whole lists in order, so a missing, extra or reordered move fails.
 */
#include "tools/simulate/move_finder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/game_grid.h"
#include "board/swap_finder.h"
#include "engine/engine.h"
#include "tests/support/test_engine.h"
#include "tools/simulate/grid_view.h"

namespace simulate {
namespace {

struct BoardCase {
  const char* what;
  std::vector<std::string> rows;
  // x counts from the left and y down from the first row. In "0010" over "2304", {2, 0, 2, 1, 4}
  // swaps the 1 with the 0 below it, and the top row becomes 0000.
  std::vector<Move> moves;  // in the finder's order
  Move greedy;              // ignored when there is no move
};

TEST(FindMoves, ListsExactlyTheSwapsTheBoardTakes) {
  const BoardCase cases[] = {
      {"no swap of a Latin square lines up three", {"012", "120", "201"}, {}, {}},
      {"one swap completes a row", {"0012", "3405", "1234"}, {{2, 0, 2, 1, 3}}, {2, 0, 2, 1, 3}},
      {"a fixed blocker is never swapped, even into a line", {"00#", "120"}, {}, {}},
      {"the longer line wins over the earlier one",
       {"0010", "2304"},
       {{2, 0, 3, 0, 3}, {2, 0, 2, 1, 4}},
       {2, 0, 2, 1, 4}},
      {"a rainbow takes any movable neighbour; ties go to the lowest cell",
       {"0*1", "234"},
       {{0, 0, 1, 0, 2}, {1, 0, 2, 0, 2}, {1, 0, 1, 1, 2}},
       {0, 0, 1, 0, 2}},
      {"a rainbow swapped with a rainbow reaches every clearable piece",
       {"**", "01"},
       {{0, 0, 1, 0, 4}, {0, 0, 0, 1, 2}, {1, 0, 1, 1, 2}},
       {0, 0, 1, 0, 4}},
  };
  for (const BoardCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<Move> moves = FindMoves(BoardFromText(c.rows));
    ASSERT_EQ(moves.size(), c.moves.size());
    for (size_t i = 0; i < moves.size(); ++i) {
      EXPECT_EQ(moves[i], c.moves[i]) << "move " << i;
      // Equal moves may differ in cleared, which the dealt boards below rely on when they expect
      // 0, so the count needs its own check.
      EXPECT_EQ(moves[i].cleared, c.moves[i].cleared) << "move " << i;
    }
    if (!moves.empty()) {
      EXPECT_EQ(GreedyPick(moves), c.greedy);
    }
  }
}

// The bot's view of a real board agrees with the board's own rule, board
// after board, as the game deals them.
TEST(FindMoves, AgreesWithTheBoardOnDealtBoards) {
  for (std::uint64_t seed = 1; seed <= 6; ++seed) {
    engine::EngineConfig config = testsupport::TestEngineConfig(TEST_CONTENT_DIR);
    config.seed = seed;
    config.keepLog = false;
    engine::Engine e(std::move(config));
    ASSERT_TRUE(e.LoadSceneList());
    ASSERT_TRUE(e.LoadSceneNow(e.SceneIndex("Level01")));
    auto* grid = e.FindByPath("GameGrid")->GetBehaviour<Match3::GameGrid>();
    ASSERT_NE(grid, nullptr);
    // The lists are compared only on a settled board. The limit of 6000 steps, 100 seconds of game
    // time, turns a board that never settles into a failure instead of a hang.
    for (int frame = 0; grid->IsFilling() && frame < 6000; ++frame) e.Step(1.0f / 60.0f);
    ASSERT_FALSE(grid->IsFilling());

    std::vector<Move> expected;
    for (const Match3::SwapMove& m : Match3::AcceptedSwaps(*grid))
      expected.push_back({m.ax, m.ay, m.bx, m.by, 0});
    EXPECT_EQ(FindMoves(ViewOf(*grid)), expected) << "seed " << seed;
  }
}

}  // namespace
}  // namespace simulate
