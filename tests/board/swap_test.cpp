/*
 * Checks swaps from the press to the finished refill, the search for matching lines and the
 * special pieces that come out of both. A swap is accepted when it makes a line or involves a
 * special piece that can act; it then counts one move and clears within the call, before a frame
 * passes. A refused swap leaves the cells as they were and counts nothing. Tests of the refill
 * call Settle, while those that inspect the board right after a clear set a long fill pause before
 * building it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "board/color_piece.h"
#include "board/swap_finder.h"
#include "tests/board/board_fixture.h"

namespace board_test {
namespace {

using Match3::ColorType;
using Match3::GamePiece;
using Match3::PieceType;

using SwapTest = BoardTest;

TEST_F(SwapTest, ASwapWithoutLineGlidesThereAndBackAndCountsNoMove) {
  Build("RGB/GBR/BRG");
  // The board's own first fill must be over, or IsFilling below could be true for a reason other
  // than the swap.
  Settle();
  GamePiece* a = At(0, 0);
  GamePiece* b = At(1, 0);
  const engine::Vec3 home = a->Object().Position();
  Drag(0, 0, 1, 0);
  EXPECT_EQ(LogCount("Swap"), 1);
  // The cells hold their old pieces as soon as the call returns; the glide is drawn afterwards.
  EXPECT_EQ(At(0, 0), a);
  EXPECT_EQ(At(1, 0), b);
  EXPECT_FALSE(Grid().IsFilling());
  EXPECT_EQ(Grid().PressedPiece(), a);  // kept after a refused swap
  EXPECT_EQ(Grid().EnteredPiece(), b);
  // Six frames bring the piece most of the way to its neighbour, and eight more bring it home.
  Step(6);
  EXPECT_GT(std::fabs(a->Object().Position().x - home.x), 0.8f);
  Step(8);
  EXPECT_NEAR(a->Object().Position().x, home.x, 1e-4f);
  EXPECT_EQ(Rules().moves, 0);
  EXPECT_TRUE(Rules().cleared.empty());
}

TEST_F(SwapTest, AnAcceptedSwapMovesClearsFillsAndCountsOneMove) {
  Build("RGB/GRB/RBG");
  Settle();
  GamePiece* a = At(0, 1);
  Drag(0, 1, 1, 1);  // the red piece of (1, 1) goes left: red column 0
  // The green piece belongs to its new cell at once, even though it is still drawn on its way
  // there.
  EXPECT_EQ(a->X(), 1);
  EXPECT_EQ(LogCount("IsAdjacent"), 1);
  EXPECT_EQ(Rules().moves, 1);
  EXPECT_EQ(Rules().ClearedOf(PieceType::Normal), 3);
  // Read before a frame has passed, so the three cleared cells of column 0 are still free.
  EXPECT_EQ(Text(), ".GB\n.GB\n.BG\n");
  EXPECT_TRUE(Grid().IsFilling());
  EXPECT_EQ(Grid().PressedPiece(), nullptr);
  EXPECT_EQ(Grid().EnteredPiece(), nullptr);
  EXPECT_EQ(LogCount("if (!treaningLevel)"), 1);
  Settle();
  EXPECT_TRUE(BoardIsWhole(Grid()));
}

TEST_F(SwapTest, PressingAndLiftingWithoutEnteringSwapsNothing) {
  Build("RGB/GRB/RBG");
  Settle();
  // With no piece entered there is no partner, so the release ends before the swap is tried.
  Grid().PressPiece(At(0, 1));
  Grid().ReleasePiece();
  EXPECT_EQ(LogCount("Swap"), 0);
  Drag(0, 1, 0, 1);  // onto itself
  Drag(0, 0, 2, 0);  // not neighbours
  EXPECT_EQ(LogCount("Swap"), 0);
}

TEST_F(SwapTest, AfterGameOverEverySwapIsRefused) {
  Build("RGB/GRB/RBG");
  // The board and the drag are those of the accepted swap above, so the end of the game is the one
  // thing that can refuse it.
  Grid().GameOver();
  const engine::Vec3 home = At(0, 1)->Object().Position();
  Drag(0, 1, 1, 1);
  // After six frames a refused swap would be drawn near its neighbour, so a glide would show here.
  Step(6);
  EXPECT_EQ(LogCount("Swap"), 1);
  EXPECT_EQ(Rules().moves, 0);
  EXPECT_EQ(Text(), "RGB\nGRB\nRBG\n");
  EXPECT_NEAR(At(0, 1)->Object().Position().x, home.x, 1e-4f);  // no glide either
}

TEST_F(SwapTest, APieceThatIsBeingClearedCannotBeSwapped) {
  Build("RGB/GRB/RBG/BGR");
  Settle();
  GamePiece* leaving = At(0, 0);
  // This makes column 0 red in rows 0 to 2, so the piece from (0, 0) is on its way out.
  Drag(0, 1, 1, 1);
  ASSERT_TRUE(leaving->ClearableComponent()->IsBeingCleared());
  Grid().PressPiece(leaving);  // still on screen for a moment
  Grid().EnterPiece(At(1, 0));
  Grid().ReleasePiece();
  // The count stays at the one move of the first swap; a piece that has left the grid must not be
  // put back into a cell.
  EXPECT_EQ(Rules().moves, 1);
  EXPECT_TRUE(BoardIsWhole(Grid()));
}

TEST_F(SwapTest, ASwapWhilePiecesFallStartsAnotherPass) {
  Build("RGBYP/GRBPY/RBGYB/PYPGR/YPGRG");
  Settle();
  Drag(0, 1, 1, 1);
  StepSeconds(0.65f);  // the first pass is moving pieces now
  ASSERT_TRUE(Grid().IsFilling());
  // The swap is looked up on the board as it stands in mid-fall, since the cells change while the
  // fill runs.
  const std::vector<Match3::SwapMove> moves = Match3::AcceptedSwaps(Grid());
  // An empty list has to stop the test here, because the first entry is used next.
  ASSERT_FALSE(moves.empty()) << Text();
  Drag(moves[0].ax, moves[0].ay, moves[0].bx, moves[0].by);
  EXPECT_EQ(Rules().moves, 2);
  // Waits for the refilling caused by both swaps before the board is checked for gaps.
  Settle();
  EXPECT_FALSE(Grid().IsFilling());
  EXPECT_TRUE(BoardIsWhole(Grid()));
}

// ---- the line of four and five ------------------------------------------

struct SpecialCase {
  const char* name;
  const char* board;
  int ax, ay, bx, by;  // pressed, entered
  PieceType kind;
  ColorType color;
  int sx, sy;  // where it lands: the pressed piece's new cell
};

std::ostream& operator<<(std::ostream& os, const SpecialCase& c) { return os << c.name; }

class SpecialPieceTest : public BoardTest, public ::testing::WithParamInterface<SpecialCase> {};

TEST_P(SpecialPieceTest, FromASwap) {
  const SpecialCase& c = GetParam();
  // The new piece has to stay in the cell where it was made until it is looked at.
  Grid().fillPouse = 100;
  Build(c.board);
  Drag(c.ax, c.ay, c.bx, c.by);
  // A refused swap would leave an unrelated piece in the cell, so the test stops here in that
  // case.
  ASSERT_EQ(Rules().moves, 1);
  GamePiece* p = At(c.sx, c.sy);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Type(), c.kind) << Text();
  EXPECT_EQ(p->ColorComponent()->Color(), c.color);
}

// In the first case the red piece of (0, 2) moves right into (1, 2) and fills column 1 with four
// reds. In the second, the red piece of (2, 0) moves down into (2, 1) and fills row 1. The new
// piece appears in the cell that the pressed piece moved to and keeps the line's colour, except
// for a rainbow, whose colour is Any.
INSTANTIATE_TEST_SUITE_P(Lines, SpecialPieceTest,
                         ::testing::Values(
                             // A horizontal swap completing a vertical four gives a row piece...
                             SpecialCase{"HorizontalSwapVerticalFour", "GRB/BRG/RGB/GRY", 0, 2, 1,
                                         2, PieceType::RowClear, ColorType::Red, 1, 2},
                             // ...and a vertical swap completing a horizontal four a column piece.
                             SpecialCase{"VerticalSwapHorizontalFour", "GBRG/RRGR/BGBY", 2, 0, 2, 1,
                                         PieceType::ColumnClear, ColorType::Red, 2, 1},
                             // Three in a row with two above its end: an L of five.
                             SpecialCase{"LShapeOfFive", "GBRG/BGRB/RRGR", 3, 2, 2, 2,
                                         PieceType::Rainbow, ColorType::Any, 2, 2},
                             SpecialCase{"LineOfFive", "GBGBG/RRBRR/BGRGB", 2, 2, 2, 1,
                                         PieceType::Rainbow, ColorType::Any, 2, 1}),
                         [](const ::testing::TestParamInfo<SpecialCase>& i) {
                           return std::string(i.param.name);
                         });

struct FallingFourCase {
  const char* board;
};

std::ostream& operator<<(std::ostream& os, const FallingFourCase& c) { return os << c.board; }

class FallingFourTest : public BoardTest, public ::testing::WithParamInterface<FallingFourCase> {};

// Without a swap in hand a line of four always gives a row piece, on a
// member drawn at random.
TEST_P(FallingFourTest, MakesARowPieceOnTheLine) {
  Grid().fillPouse = 100;
  Build(GetParam().board);
  // No swap came first, so there is no direction to choose the kind by; the upright and the level
  // line both give a row piece.
  EXPECT_TRUE(Grid().ClearAllValidMatches());
  EXPECT_EQ(Grid().GetPiecesOfType(PieceType::RowClear).size(), 1u) << Text();
  EXPECT_EQ(Grid().GetPiecesOfType(PieceType::ColumnClear).size(), 0u);
  const GamePiece* p = Grid().GetPiecesOfType(PieceType::RowClear).front();
  // Each text row is one longer than the board is wide because of its newline. On the board two
  // cells wide, (0, 2) is at 2 * 3 + 0 = 6. The letter shows that the new piece has the line's
  // blue.
  EXPECT_EQ(Text()[static_cast<size_t>(p->Y() * (Grid().xDim + 1) + p->X())], 'b');
  // All four pieces count as cleared, including the one whose cell now holds the row piece.
  EXPECT_EQ(Rules().ClearedOf(PieceType::Normal), 4);
}

INSTANTIATE_TEST_SUITE_P(Lines, FallingFourTest,
                         ::testing::Values(FallingFourCase{"BR/BG/BR/BG"},
                                           FallingFourCase{"BBBB/RGRG"}));

// ---- the line search ------------------------------------------------------

std::vector<std::pair<int, int>> Cells(const std::vector<GamePiece*>& match) {
  // The order of the match is kept, so the tests can check the order of the search as well as the
  // cells found.
  std::vector<std::pair<int, int>> cells;
  for (const GamePiece* p : match) cells.emplace_back(p->X(), p->Y());
  return cells;
}

using MatchTest = BoardTest;

TEST_F(MatchTest, TheWorkedSweepExample) {
  Grid().fillPouse = 100;
  Build("YPYPYP/BGBGBG/YPYPYP/BGBGRG/YPYPRP/BRRRRG");
  // The search goes down column 4 from (4, 3) and finds three reds. From the last of them, (4, 5),
  // it goes left along row 5 and adds three more.
  const std::vector<std::pair<int, int>> six = {{4, 3}, {4, 4}, {4, 5}, {3, 5}, {2, 5}, {1, 5}};
  EXPECT_EQ(Cells(Grid().GetMatch(At(4, 3), 4, 3)), six);
  EXPECT_TRUE(Grid().ClearAllValidMatches());
  EXPECT_EQ(Rules().ClearedOf(PieceType::Normal), 6);
  EXPECT_EQ(Grid().GetPiecesOfType(PieceType::Rainbow).size(), 1u);
}

TEST_F(MatchTest, ATShapeTakesTheArmOfItsMiddle) {
  Grid().fillPouse = 100;
  Build("GRRRG/BGRGB/GBRBG");
  // Starting at the end of the bar, the bar comes first and then the stem below its middle cell.
  // Starting at the foot of the stem, the stem comes first, then the bar's left cell and its right
  // one.
  EXPECT_EQ(Cells(Grid().GetMatch(At(1, 0), 1, 0)),
            (std::vector<std::pair<int, int>>{{1, 0}, {2, 0}, {3, 0}, {2, 1}, {2, 2}}));
  EXPECT_EQ(Cells(Grid().GetMatch(At(2, 2), 2, 2)),
            (std::vector<std::pair<int, int>>{{2, 2}, {2, 1}, {2, 0}, {1, 0}, {3, 0}}));
}

TEST_F(MatchTest, TwoInALineOrNoColourIsNoMatch) {
  Grid().fillPouse = 100;
  Build("RR#/GBG/sss");
  EXPECT_TRUE(Grid().GetMatch(At(0, 0), 0, 0).empty());
  // The stump ends the red run after two cells and has no colour to start a run of its own.
  EXPECT_TRUE(Grid().GetMatch(At(2, 0), 2, 0).empty());
  EXPECT_TRUE(Grid().GetMatch(At(1, 2), 1, 2).empty());  // stones have no colour
}

TEST_F(MatchTest, OneSwapMakingTwoLinesOfThreeClearsBothWithoutSpecialPiece) {
  Grid().fillPouse = 100;
  Build("RBR/BRB/GYG");
  // Blue goes down and red comes up, so row 0 is all red and row 1 all blue. The six cells are two
  // matches of three, and neither is long enough for a special piece.
  Drag(1, 0, 1, 1);
  EXPECT_EQ(Rules().moves, 1);
  EXPECT_EQ(Rules().ClearedOf(PieceType::Normal), 6);
  EXPECT_EQ(Text(), "...\n...\nGYG\n");
}

// ---- rainbows and line pieces in a swap -----------------------------------

using SwapSpecialTest = BoardTest;

TEST_F(SwapSpecialTest, ARainbowSwappedWithAColourClearsThatColour) {
  Grid().fillPouse = 100;
  Build("*RY/GBP/RGB");
  Drag(0, 0, 1, 0);
  EXPECT_EQ(Rules().moves, 1);
  EXPECT_EQ(Rules().ClearedOf(PieceType::Rainbow), 1);
  // The red piece was moved to (0, 0) by the swap and is cleared there, together with the red at
  // (0, 2).
  EXPECT_EQ(Rules().ClearedOf(PieceType::Normal), 2);
  EXPECT_EQ(Text(), "..Y\nGBP\n.GB\n");
}

TEST_F(SwapSpecialTest, TwoRainbowsClearEveryClearablePiece) {
  Grid().fillPouse = 100;
  Build("**R/G#Y/PoB");
  Drag(0, 0, 1, 0);
  EXPECT_EQ(Rules().moves, 1);
  EXPECT_EQ(Rules().ClearedOf(PieceType::Rainbow), 2);
  // The bubble goes along with the coloured pieces; the stump is the one piece left.
  EXPECT_EQ(Text(), "...\n.#.\n...\n");
}

TEST_F(SwapSpecialTest, ARainbowWithAnUncolouredMoverCountsButClearsNothing) {
  // The scene keeps a template that moves but has no colour under "Count";
  // here it stands in for the stump.
  auto& templates = Grid().piecePrefabs;
  const auto mover = std::find_if(templates.begin(), templates.end(),
                                  [](const auto& p) { return p.type == PieceType::Count; });
  // The search result is used just below, so a missing template has to end the test first.
  ASSERT_NE(mover, templates.end());
  for (auto& p : templates)
    if (p.type == PieceType::Stump) p.prefab = mover->prefab;
  Grid().fillPouse = 100;
  Build("*#/GB");
  Drag(0, 0, 1, 0);
  EXPECT_EQ(Rules().moves, 1);
  EXPECT_TRUE(Rules().cleared.empty());
  // The two have changed places, and the rainbow is still there because it had no colour to clear.
  EXPECT_EQ(Text(), "#*\nGB\n");
}

TEST_F(SwapSpecialTest, ARainbowDraggedOntoAnObstacleDoesNothing) {
  Grid().fillPouse = 100;
  Build("*s/GB");
  const engine::Vec3 home = At(0, 0)->Object().Position();
  Drag(0, 0, 1, 0);
  Step(6);
  EXPECT_EQ(Rules().moves, 0);
  // The stone cannot move, so the swap is dropped before cells change or a glide starts.
  EXPECT_EQ(Text(), "*s\nGB\n");
  EXPECT_NEAR(At(0, 0)->Object().Position().x, home.x, 1e-4f);
}

TEST_F(SwapSpecialTest, ALinePieceFiresAtItsNewCellAfterTheLines) {
  Grid().fillPouse = 100;
  Build("GrG/BGY/PBP");
  Drag(1, 0, 1, 1);  // the green piece completes row 0, the row piece lands in row 1
  // Three greens of row 0 and the blue and yellow beside the row piece in row 1 make five.
  EXPECT_EQ(Rules().ClearedOf(PieceType::Normal), 5);
  EXPECT_EQ(Rules().ClearedOf(PieceType::RowClear), 1);
  EXPECT_EQ(Text(), "...\n...\nPBP\n");
}

TEST_F(SwapSpecialTest, ALinePieceInItsOwnLineOfFourLeavesANewOneThatFiresAtOnce) {
  Grid().fillPouse = 100;
  Build("GRB/BRG/rGB/GRY");
  // The row piece is red and completes column 1 at (1, 2), so it is part of the four it makes.
  Drag(0, 2, 1, 2);
  // The old row piece and the new one that takes its cell both count.
  EXPECT_EQ(Rules().ClearedOf(PieceType::RowClear), 2);
  // Three plain reds of column 1 plus the green at (0, 2) and the blue at (2, 2) make five.
  EXPECT_EQ(Rules().ClearedOf(PieceType::Normal), 5);
  EXPECT_EQ(Text(), "G.B\nB.G\n...\nG.Y\n");
}

}  // namespace
}  // namespace board_test
