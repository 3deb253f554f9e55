// The game's tutorials teach the move they name: each step's board takes
// only the swap of the pieces its dialog marks.
#include "story/taught_move.h"

#include <set>
#include <utility>

#include "board/game_grid.h"
#include "board/game_piece.h"
#include "board/swap_finder.h"
#include "board/tutorial_host.h"
#include "story/dialog.h"
#include "story/plot_controller.h"
#include "tests/story/story_fixture.h"

using Match3::GameGrid;
using Match3::PieceType;

namespace {

class TaughtMoveTest : public StoryTest {
protected:
  GameGrid& Board(const std::string& path) const { return *Get<GameGrid>(path); }
  engine::Vec3 Cell(const std::string& board, int x, int y) const {
    return Board(board).PieceAt(x, y)->Object().Position();
  }
  // The swaps a player can make on the board: those it would take.
  std::set<std::pair<std::pair<int, int>, std::pair<int, int>>> Offered(const GameGrid& board) {
    std::set<std::pair<std::pair<int, int>, std::pair<int, int>>> offered;
    for (const Match3::SwapMove& m : Match3::AcceptedSwaps(board))
      if (Match3::TutorialAllowsSwap(board, *board.PieceAt(m.ax, m.ay), *board.PieceAt(m.bx, m.by)))
        offered.insert({{m.ax, m.ay}, {m.bx, m.by}});
    return offered;
  }
};

TEST_F(TaughtMoveTest, EveryStepOfTheTutorialsOffersOnlyItsMarkedSwap) {
  struct Step {
    const char* scene;
    const char* board;
    std::pair<int, int> a, b;  // the taught swap; a rainbow's with every neighbour
    int offers;
  };
  const Step steps[] = {
      {"Level03a", "BoardOne", {2, 1}, {3, 1}, 1}, {"Level03a", "BoardTwo", {1, 2}, {2, 2}, 1},
      {"Level06a", "BoardOne", {1, 2}, {2, 2}, 1}, {"Level06a", "BoardTwo", {2, 4}, {3, 4}, 1},
      {"Level09a", "BoardOne", {1, 2}, {2, 2}, 1}, {"Level09a", "BoardTwo", {1, 2}, {2, 2}, 4},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.scene) + " " + s.board);
    OpenGame(s.scene, "En");
    Obj(s.board)->SetActive(true);
    const auto offered = Offered(Board(s.board));
    EXPECT_EQ(static_cast<int>(offered.size()), s.offers);
    EXPECT_EQ(offered.count({s.a, s.b}), 1u) << "the marked swap is taken";
  }
}

TEST_F(TaughtMoveTest, APlainLineOfThreeIsRefusedAndTheStripedPieceIsMade) {
  OpenGame("Level06a", "En");
  // The red below the gap would close a plain line of three.
  Drag(Cell("BoardOne", 2, 2), Cell("BoardOne", 2, 3));
  Run(0.5f);
  EXPECT_TRUE(Obj("DialogOne")->ActiveFlag()) << "the step goes on";
  EXPECT_EQ(Board("BoardOne").PieceAt(2, 3)->Type(), PieceType::Normal);
  EXPECT_EQ(Board("BoardOne").PieceAt(2, 0)->Type(), PieceType::Normal) << "nothing cleared";

  Drag(Cell("BoardOne", 1, 2), Cell("BoardOne", 2, 2));
  int striped = 0;
  for (int x = 0; x < 5; ++x)
    for (int y = 0; y < 5; ++y) {
      const PieceType t = Board("BoardOne").PieceAt(x, y)->Type();
      striped += t == PieceType::RowClear || t == PieceType::ColumnClear;
    }
  EXPECT_EQ(striped, 1) << "the line of four leaves its striped piece";
}

}  // namespace
