/*
 * Pins down the board's text notation in both directions. The character table checks each symbol's
 * meaning and the symbol written back for it, the parsing test covers uneven rows and bad
 * characters, and the last two tests build real boards and print them. None of them steps a frame,
 * so the printed text is the board as first built.
 */
#include "board/board_text.h"

#include <gtest/gtest.h>

#include "tests/board/board_fixture.h"

namespace board_test {
namespace {

using Match3::ColorType;
using Match3::PieceType;

struct CharCase {
  char c;
  // False for a character that is known but yields no entry; type and color are then not compared.
  bool hasEntry;
  PieceType type;
  ColorType color;
};

std::ostream& operator<<(std::ostream& os, const CharCase& c) { return os << "'" << c.c << "'"; }

class BoardTextCharTest : public ::testing::TestWithParam<CharCase> {};

TEST_P(BoardTextCharTest, Legend) {
  const CharCase& c = GetParam();
  const Match3::BoardTextCell cell = Match3::BoardTextChar(c.c);
  EXPECT_TRUE(cell.known);
  EXPECT_EQ(cell.hasEntry, c.hasEntry);
  if (!c.hasEntry) return;
  EXPECT_EQ(cell.type, c.type);
  // Only these three types have their colour compared; for the others the table's colour is just
  // passed to the reverse lookup below.
  if (c.type == PieceType::Normal || c.type == PieceType::RowClear ||
      c.type == PieceType::ColumnClear) {
    EXPECT_EQ(cell.color, c.color);
  }
  // Space and underscore both mean AbsolutelyEmpty, so a space comes back as an underscore.
  EXPECT_EQ(Match3::BoardTextCharFor(c.type, c.color), c.c == ' ' ? '_' : c.c);
}

INSTANTIATE_TEST_SUITE_P(
    Chars, BoardTextCharTest,
    ::testing::Values(CharCase{'Y', true, PieceType::Normal, ColorType::Yellow},
                      CharCase{'K', true, PieceType::Normal, ColorType::Pink},
                      CharCase{'p', true, PieceType::RowClear, ColorType::Purple},
                      CharCase{'g', true, PieceType::RowClear, ColorType::Green},
                      CharCase{'3', true, PieceType::ColumnClear, ColorType::Red},
                      CharCase{'6', true, PieceType::ColumnClear, ColorType::Pink},
                      CharCase{'*', true, PieceType::Rainbow, ColorType::Any},
                      CharCase{'o', true, PieceType::Bubble, ColorType::Yellow},
                      CharCase{'s', true, PieceType::Stone, ColorType::Yellow},
                      CharCase{'S', true, PieceType::Stone2, ColorType::Yellow},
                      CharCase{'w', true, PieceType::WoodBox, ColorType::Yellow},
                      CharCase{'W', true, PieceType::WoodBox2, ColorType::Yellow},
                      CharCase{'#', true, PieceType::Stump, ColorType::Yellow},
                      CharCase{'_', true, PieceType::AbsolutelyEmpty, ColorType::Yellow},
                      CharCase{' ', true, PieceType::AbsolutelyEmpty, ColorType::Yellow},
                      CharCase{'.', true, PieceType::Empty, ColorType::Yellow},
                      CharCase{'?', false, PieceType::Empty, ColorType::Yellow}));

TEST(BoardText, SizeAndEntriesOfRaggedRows) {
  int w = 0, h = 0;
  // The widest row sets the width, \r\n counts as one break, and the final newline adds no fourth
  // row.
  Match3::BoardTextSize("RG\nB\r\nYYY\n", &w, &h);
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 3);
  Match3::BoardTextSize("RG/B", &w, &h);
  EXPECT_EQ(w, 2);
  EXPECT_EQ(h, 2);

  std::vector<std::string> problems;
  // R and B give the two entries. The question mark is skipped without a report, while x is
  // reported at column 0, row 1.
  const auto entries = Match3::ParseBoardText("R?/xB", &problems);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[1].type, PieceType::Normal);
  EXPECT_EQ(entries[1].cType, ColorType::Blue);
  EXPECT_EQ(entries[1].x, 1);
  EXPECT_EQ(entries[1].y, 1);
  EXPECT_EQ(problems, std::vector<std::string>{"Board text: unknown character 'x' at 0,1"});
}

using BoardTextBuildTest = BoardTest;

TEST_F(BoardTextBuildTest, ATutorialBoardPrintsAsItWasWritten) {
  const std::string text = "YPRBGK/yprbgk/123456/*oSsWw/#_.?._";
  Build(text, true);
  std::string want = text;
  // Rows are written with slashes but printed with a newline after each, the last one included.
  for (char& c : want)
    if (c == '/') c = '\n';
  EXPECT_EQ(Text(), want + "\n");
}

TEST_F(BoardTextBuildTest, UnknownCharactersAreReportedAndLeftToTheBoard) {
  Build("RxR");
  EXPECT_EQ(LogCount("Board text: unknown character 'x' at 1,0"), 1);
  // The unknown character still takes up its column, so the board is three wide and the middle
  // cell prints as empty.
  EXPECT_EQ(Text(), "R.R\n");
}

}  // namespace
}  // namespace board_test
