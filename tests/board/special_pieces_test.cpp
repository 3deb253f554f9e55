/*
 * Checks row pieces, column pieces and rainbows when they are cleared, and the grid calls that
 * clear by row, column, colour or single cell. A test builds a board, clears one cell or calls the
 * grid directly, then compares the board text and the level's record. Clears chain within the
 * call, so the results can be read without stepping the engine.
 */
#include <gtest/gtest.h>

#include "board/clear_color_piece.h"
#include "tests/board/board_fixture.h"

namespace board_test {
namespace {

using Match3::ColorType;
using Match3::PieceType;

class SpecialClearTest : public BoardTest {
protected:
  void SetUp() override {
    // The base set-up has to run first, because it provides the grid that the next line changes.
    BoardTest::SetUp();
    Grid().fillPouse = 100;  // look at the board before anything falls
  }
};

TEST_F(SpecialClearTest, ARowPieceClearsItsRowFromColumnZeroAndObstaclesOnlyTakeHits) {
  Build("GPGPG/BsrYP/GPGPG");
  EXPECT_TRUE(Grid().ClearPiece(2, 1));
  // The stone comes last. Its first hit is from the blue piece at (0, 1); the second is from the
  // row piece, whose neighbours are hit after its row has been swept.
  EXPECT_EQ(Rules().cleared,
            (std::vector<PieceType>{PieceType::RowClear, PieceType::Normal, PieceType::Normal,
                                    PieceType::Normal, PieceType::Stone}));
  EXPECT_EQ(Text(), "GPGPG\n.....\nGPGPG\n");
  EXPECT_EQ(LogCount("to be clerable"), 6);  // its own call and one per cell of the row
}

TEST_F(SpecialClearTest, AColumnPieceClearsItsColumn) {
  Build("GBG/P3P/GBG");
  EXPECT_TRUE(Grid().ClearPiece(1, 1));
  EXPECT_EQ(Text(), "G.G\nP.P\nG.G\n");
}

TEST_F(SpecialClearTest, CrossingLinePiecesEachClearTheirLineOnce) {
  Build("GPY/rB3/YGP");
  // The row piece clears blue and the column piece at (2, 1), which in turn clears yellow above
  // and purple below. That makes three normal pieces, and neither line piece is counted twice.
  Grid().ClearPiece(0, 1);
  EXPECT_EQ(Rules().ClearedOf(PieceType::RowClear), 1);
  EXPECT_EQ(Rules().ClearedOf(PieceType::ColumnClear), 1);
  EXPECT_EQ(Rules().ClearedOf(PieceType::Normal), 3);
  EXPECT_EQ(Text(), "GP.\n...\nYG.\n");
}

TEST_F(SpecialClearTest, ARainbowCaughtInAClearTakesYellow) {
  Build("YPG/r*B/GYP");
  // Row 1 takes the rainbow with it, which then removes the yellow pieces at (0, 0) and (1, 2).
  Grid().ClearPiece(0, 1);
  EXPECT_EQ(Text(), ".PG\n...\nG.P\n");
}

TEST_F(SpecialClearTest, ARainbowRemembersTheColourASwapGaveIt) {
  Build("*RY/GBP/RGB");
  auto* rainbow = dynamic_cast<Match3::ClearColorPiece*>(At(0, 0)->ClearableComponent());
  ASSERT_NE(rainbow, nullptr);
  // Yellow is the colour a rainbow starts with, before a swap sets another.
  EXPECT_EQ(rainbow->Color(), ColorType::Yellow);
  rainbow->SetColor(ColorType::Blue);
  Grid().ClearPiece(0, 0);
  // Blue was at (1, 1) and (2, 2); both are gone while the yellow at (2, 0) stays.
  EXPECT_EQ(Text(), ".RY\nG.P\nRG.\n");
}

struct SurvivorCase {
  const char* name;
  // A plain function pointer is enough, since the lambdas in the cases capture nothing.
  void (*clear)(Match3::GameGrid&);
};

std::ostream& operator<<(std::ostream& os, const SurvivorCase& c) { return os << c.name; }

class SurvivorTest : public SpecialClearTest, public ::testing::WithParamInterface<SurvivorCase> {};

TEST_P(SurvivorTest, StumpsAndHolesSurviveEveryClear) {
  Build("R#_/B#_/G_#");
  GetParam().clear(Grid());
  // Column 0 holds the coloured pieces, so it is empty afterwards, and the stumps and holes of the
  // other columns are unchanged.
  EXPECT_EQ(Text(), ".#_\n.#_\n._#\n");
}

INSTANTIATE_TEST_SUITE_P(
    Clears, SurvivorTest,
    ::testing::Values(SurvivorCase{"Any",
                                   [](Match3::GameGrid& g) { g.ClearColor(ColorType::Any); }},
                      SurvivorCase{"Rows",
                                   [](Match3::GameGrid& g) {
                                     for (int y = 0; y < 3; ++y) g.ClearRow(y);
                                   }},
                      SurvivorCase{"Columns",
                                   [](Match3::GameGrid& g) {
                                     for (int x = 0; x < 3; ++x) g.ClearColumn(x);
                                   }},
                      SurvivorCase{"Quietly",
                                   [](Match3::GameGrid& g) {
                                     for (int x = 0; x < 3; ++x)
                                       for (int y = 0; y < 3; ++y) g.ClearPieceObst(x, y);
                                   }}),
    [](const ::testing::TestParamInfo<SurvivorCase>& i) { return std::string(i.param.name); });

TEST_F(SpecialClearTest, GetPiecesOfTypeListsColumnsOuter) {
  Build("s.s/s..");
  std::vector<std::pair<int, int>> cells;
  for (auto* p : Grid().GetPiecesOfType(PieceType::Stone)) cells.emplace_back(p->X(), p->Y());
  // The stone at (0, 1) is listed before (2, 0), because each column is finished before the next
  // one starts.
  EXPECT_EQ(cells, (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {2, 0}}));
  EXPECT_TRUE(Grid().GetPiecesOfType(PieceType::Bubble).empty());
}

TEST_F(SpecialClearTest, TheQuietClearHitsNoNeighboursButALinePieceStillFires) {
  Build("oRo/BrY/sGs");
  EXPECT_TRUE(Grid().ClearPieceObst(1, 0));
  // The bubbles on both sides of (1, 0) are still there, where an ordinary clear would have burst
  // them.
  EXPECT_EQ(Text(), "o.o\nBrY\nsGs\n");
  EXPECT_FALSE(Grid().ClearPieceObst(0, 2));  // a stone refuses
  EXPECT_TRUE(Grid().ClearPieceObst(1, 1));   // the row's cells hit their neighbours
  EXPECT_EQ(Text(), "...\n...\nsGs\n");
  // The blue piece at (0, 1) burst the bubble above it and gave the stone below its one hit.
  EXPECT_EQ(At(0, 2)->ClearableComponent()->stoneNum, 1);
}

}  // namespace
}  // namespace board_test
