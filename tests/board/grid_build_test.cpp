/*
 * Checks what a board holds right after it is built: where its cells lie, its tiles, its frame
 * bricks, its initial pieces, and what happens when a piece template is missing. Most tests change
 * the grid's public fields or its template list first and then call Show or Build, because these
 * settings are read while the board is being built. The results are read back in two ways: by
 * counting the grid's child objects by name, and by comparing the board's text. The last tests
 * also clear or settle the board, to show that it keeps working without a template.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "board/board_text.h"
#include "board/color_piece.h"
#include "tests/board/board_fixture.h"

namespace board_test {
namespace {

using Match3::ColorType;
using Match3::GameGrid;
using Match3::PieceType;

// Counts direct children only and leaves out destroyed ones. The two optional outputs look at a
// child's own active flag. They are added to or raised but never reset, so the caller must start
// them at 0 or false.
int ChildrenNamed(const engine::SceneObject& parent, const std::string& name,
                  bool* anyActive = nullptr, int* active = nullptr) {
  int n = 0;
  for (const engine::SceneObject* c : parent.Children()) {
    if (c->Name() != name || c->IsDestroyed()) continue;
    ++n;
    if (active && c->ActiveFlag()) ++*active;
    if (anyActive && c->ActiveFlag()) *anyActive = true;
  }
  return n;
}

// The board's own position, a cell, and the world point expected for it. The cell may lie outside
// the board.
struct PositionCase {
  int xDim, yDim;
  engine::Vec3 board;
  int x, y;
  float wx, wy;
};

std::ostream& operator<<(std::ostream& os, const PositionCase& c) {
  return os << "cell " << c.x << "," << c.y << " of " << c.xDim << "x" << c.yDim;
}

class WorldPositionTest : public BoardTest, public ::testing::WithParamInterface<PositionCase> {};

// World x is board x - xDim / 2 + x, and world y is board y + yDim / 2 - y, since rows count
// downwards. For a 4x3 board at (1, 2), cell (0, 0) gives 1 - 2 = -1 and 2 + 1.5 = 3.5. The halves
// must not be rounded: a 9x9 board starts at -4.5.
TEST_P(WorldPositionTest, CellsAreOneUnitApartShiftedHalfACellLeftAndUp) {
  const PositionCase& c = GetParam();
  Grid().xDim = c.xDim;
  Grid().yDim = c.yDim;
  Grid().Object().SetPosition(c.board);
  const engine::Vec2 p = Grid().GetWorldPosition(c.x, c.y);
  EXPECT_FLOAT_EQ(p.x, c.wx);
  EXPECT_FLOAT_EQ(p.y, c.wy);
}

// The last two cases lie outside the board: the same formula must hold there too.
INSTANTIATE_TEST_SUITE_P(Cells, WorldPositionTest,
                         ::testing::Values(PositionCase{8, 8, {0, 0, 0}, 0, 0, -4, 4},
                                           PositionCase{8, 8, {0, 0, 0}, 7, 7, 3, -3},
                                           PositionCase{9, 9, {0, 0, 0}, 0, 0, -4.5f, 4.5f},
                                           PositionCase{4, 3, {1, 2, 0}, 0, 0, -1, 3.5f},
                                           PositionCase{4, 3, {1, 2, 0}, -1, 3, -2, 0.5f},
                                           PositionCase{4, 3, {1, 2, 0}, 4, -1, 3, 4.5f}));

// The scene file gives the text, one entry outside the board and one entry
// that replaces the text's piece in its cell.
TEST(GridBuild, ABoardWrittenInTheSceneFile) {
  auto e = MakeEngine();
  std::string error;
  ASSERT_TRUE(e->LoadSceneNow(e->SceneIndex("TextBoard"), &error)) << error;
  engine::SceneObject* o = e->FindByPath("GameGrid");
  GameGrid* g = o->GetBehaviour<GameGrid>();
  EXPECT_TRUE(g->IsFilling());  // the first fill pass started while building
  EXPECT_EQ(Match3::BoardToText(*g), "YR#R\n_s..\noWwK\n");

  // Tiles are named by their cell; the hole has none.
  EXPECT_EQ(ChildrenNamed(*o, "background00"), 1);
  EXPECT_EQ(ChildrenNamed(*o, "background32"), 1);
  // Cell (0, 1) is the '_' in the text above.
  EXPECT_EQ(ChildrenNamed(*o, "background01"), 0);

  // (4 + 2) x (3 + 2) bricks, the ring around the board active.
  int active = 0;
  EXPECT_EQ(ChildrenNamed(*o, "Brick", nullptr, &active), 30);
  EXPECT_EQ(active, 18);
  // The hole is walled in with a brick of its own, so the frame follows the cells.
  EXPECT_EQ(ChildrenNamed(*o, "hole01"), 1);
  EXPECT_EQ(ChildrenNamed(*o, "hole00"), 0);

  // Initial pieces carry their cell in their name, the cell left to the
  // board does not; the replaced Stone2 stays behind, out of the table.
  EXPECT_EQ(g->PieceAt(2, 1)->Object().Name(), "GamePiece initial121");
  EXPECT_EQ(g->PieceAt(3, 1)->Object().Name(), "Empty");
  // Both the replaced piece and its successor were made for cell (3, 2), so they share one name.
  EXPECT_EQ(ChildrenNamed(*o, "GamePiece initial132"), 2);
  EXPECT_EQ(g->GetPiecesOfType(PieceType::Stone2).size(), 0u);
  EXPECT_EQ(g->GetPiecesOfType(PieceType::Stump).size(), 1u);  // x = 4 was skipped
}

// For each size, bricks is (xDim + 2) * (yDim + 2) and active is that number less the xDim * yDim
// cells: 5x2 gives 7 * 4 = 28 and 28 - 10 = 18.
struct FrameCase {
  int xDim, yDim, bricks, active;
};

std::ostream& operator<<(std::ostream& os, const FrameCase& c) {
  return os << c.xDim << "x" << c.yDim;
}

class FrameTest : public BoardTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(FrameTest, EveryCellAndTheRingGetABrickOnlyTheRingShows) {
  const FrameCase& c = GetParam();
  Grid().xDim = c.xDim;
  Grid().yDim = c.yDim;
  Grid().framing = true;
  Show();
  int active = 0;
  EXPECT_EQ(ChildrenNamed(Grid().Object(), "Brick", nullptr, &active), c.bricks);
  EXPECT_EQ(active, c.active);
}

INSTANTIATE_TEST_SUITE_P(Sizes, FrameTest,
                         ::testing::Values(FrameCase{8, 8, 100, 36}, FrameCase{1, 1, 9, 8},
                                           FrameCase{5, 2, 28, 18}));

using GridBuildTest = BoardTest;

TEST_F(GridBuildTest, NoFrameWithoutFraming) {
  Build("RG/GR");
  EXPECT_EQ(ChildrenNamed(Grid().Object(), "Brick"), 0);
}

// The smallest board with this clash needs x = 11 and y = 12, hence 12 by 13. Looking up a tile by
// name alone is therefore ambiguous here.
TEST_F(GridBuildTest, TileNamesWithoutSeparatorCollideOnWideBoards) {
  Grid().xDim = 12;
  Grid().yDim = 13;
  Show();
  EXPECT_EQ(ChildrenNamed(Grid().Object(), "background112"), 2);  // (1, 12) and (11, 2)
}

// The hole's cell shares its tile name with (1, 12), so the count drops from two to one, not to
// none. The count does not tell which of the two tiles went.
TEST_F(GridBuildTest, AHoleRemovesOneTileOfItsName) {
  Grid().xDim = 12;
  Grid().yDim = 13;
  Grid().initialPieces = {{PieceType::AbsolutelyEmpty, ColorType::Yellow, 11, 2}};
  Show();
  EXPECT_EQ(ChildrenNamed(Grid().Object(), "background112"), 1);
  EXPECT_EQ(At(11, 2)->Type(), PieceType::AbsolutelyEmpty);
}

TEST_F(GridBuildTest, EntryColoursAndOutOfBoardEntries) {
  Grid().xDim = 3;
  Grid().yDim = 2;
  // The last three entries each miss the board by one: x equal to xDim, y equal to yDim, and x =
  // -1. They must be skipped without touching a cell.
  Grid().initialPieces = {
      {PieceType::Rainbow, ColorType::Red, 0, 0},   {PieceType::Normal, ColorType::Pink, 1, 0},
      {PieceType::RowClear, ColorType::Blue, 2, 0}, {PieceType::Stump, ColorType::Yellow, 3, 0},
      {PieceType::Stump, ColorType::Yellow, 0, 2},  {PieceType::Stump, ColorType::Yellow, -1, 0}};
  Show();
  EXPECT_EQ(At(0, 0)->ColorComponent()->Color(), ColorType::Any);  // the template's
  EXPECT_EQ(At(1, 0)->ColorComponent()->Color(), ColorType::Pink);
  EXPECT_EQ(At(2, 0)->ColorComponent()->Color(), ColorType::Blue);
  EXPECT_TRUE(Grid().GetPiecesOfType(PieceType::Stump).empty());
  // Nothing has stepped yet, so the row without entries still shows empty cells.
  EXPECT_EQ(Text(), "*Kb\n...\n");
}

TEST_F(GridBuildTest, SkipPaddingsOnlyRaiseTheirFlag) {
  Grid().skipPaddings = {{1.5f, 2.5f}};
  Build("RG/GR");
  EXPECT_TRUE(Grid().skipPadding);
  EXPECT_EQ(Text(), "RG\nGR\n");
}

// The template has to go before Build, which is when pieces are made from the list.
TEST_F(GridBuildTest, AKindWithoutTemplateLeavesAMessageAndNoPiece) {
  auto& templates = Grid().piecePrefabs;
  templates.erase(
      std::remove_if(templates.begin(), templates.end(),
                     [](const GameGrid::PiecePrefab& p) { return p.type == PieceType::WoodBox; }),
      templates.end());
  Build("RwR");
  EXPECT_EQ(LogCount("GameGrid: no template for piece kind WoodBox; cell 1,0 left unset"), 1);
  EXPECT_EQ(Text(), "R.R\n");  // the cell was then left to the board, like any free cell
  Settle();
  EXPECT_TRUE(BoardIsWhole(Grid()));
}

// Four blues in a row would normally leave a row-clearing piece in one of the cleared cells.
// Without its template the line still clears, and all four cells end up empty.
TEST_F(GridBuildTest, ALineOfFourWithoutRowTemplateKeepsItsEmptyCell) {
  auto& templates = Grid().piecePrefabs;
  templates.erase(
      std::remove_if(templates.begin(), templates.end(),
                     [](const GameGrid::PiecePrefab& p) { return p.type == PieceType::RowClear; }),
      templates.end());
  // The long pause holds back the first fill step, so the text below shows just what the clear
  // left.
  Grid().fillPouse = 100;
  Build("BBBB/RGRG");
  EXPECT_TRUE(Grid().ClearAllValidMatches());
  EXPECT_EQ(LogCount("GameGrid: no template for piece kind RowClear; no special piece made"), 1);
  EXPECT_EQ(Text(), "....\nRGRG\n");
}

// With no Empty piece to put into a cleared cell, the cell becomes unset ('?') instead of empty
// ('.'). Dragging, clearing and filling must all cope with such cells.
TEST_F(GridBuildTest, ABoardWithoutEmptyTemplateRunsWithUnsetCells) {
  auto& templates = Grid().piecePrefabs;
  // This relies on Empty being the first entry of the fixture's template list.
  templates.erase(templates.begin());  // Empty
  Build("RGB/R?R/GRB");
  EXPECT_EQ(Text(), "RGB\nR?R\nGRB\n");
  Drag(1, 0, 1, 1);  // onto nothing: no swap
  // The target is the same unset cell, this time from the left, so the reds stay put until the row
  // is cleared.
  Drag(0, 1, 1, 1);
  Grid().ClearRow(1);  // clears into unset cells
  EXPECT_EQ(Text(), "RGB\n???\nGRB\n");
  Settle();  // nothing falls into cells without an Empty piece
  EXPECT_EQ(Text(), "RGB\n???\nGRB\n");
}

}  // namespace
}  // namespace board_test
