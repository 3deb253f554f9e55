#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/game_piece.h"
#include "engine/components.h"
#include "engine/scene_object.h"
#include "tests/board/hints_fixture.h"

namespace hints_test {
namespace {

// One board per move shape: three red pieces that one swap with the blue
// piece (or a red one) would line up; empty cells carry no colour.
struct PatternCase {
  int order;
  const char* board;
  std::vector<Cell> shines;
};

// clang-format off
const PatternCase kPatterns[] = {
    {1, "RBR/.R.", {{0, 0}, {1, 1}, {2, 0}}},
    {2, "RRB/..R", {{0, 0}, {1, 0}, {2, 1}}},
    {3, "R../BRR", {{0, 0}, {1, 1}, {2, 1}}},
    {4, "RRBR", {{0, 0}, {1, 0}, {3, 0}}},
    {5, "RBRR", {{0, 0}, {2, 0}, {3, 0}}},
    {6, "R./R./BR", {{0, 0}, {0, 1}, {1, 2}}},
    {7, "RB/.R/.R", {{0, 0}, {1, 1}, {1, 2}}},
    {8, "R./BR/R.", {{0, 0}, {1, 1}, {0, 2}}},
    {9, "R/R/B/R", {{0, 0}, {0, 1}, {0, 3}}},
    {10, "R/B/R/R", {{0, 0}, {0, 2}, {0, 3}}},
    {11, ".R/RB/.R", {{0, 1}, {1, 0}, {1, 2}}},
    {12, "..R/RRB", {{2, 0}, {0, 1}, {1, 1}}},
    {13, "BRR/R..", {{0, 1}, {1, 0}, {2, 0}}},
    {14, "BR/R./R.", {{1, 0}, {0, 1}, {0, 2}}},
    {15, ".R./RBR", {{0, 1}, {1, 0}, {2, 1}}},
    {16, ".R/.R/RB", {{1, 0}, {1, 1}, {0, 2}}},
};
// clang-format on

// The same board with an empty row above and an empty column on the left.
std::string Shifted(const std::string& board) {
  std::string out(board.find('/') == std::string::npos ? board.size() + 1 : board.find('/') + 1,
                  '.');
  out += "/.";
  for (char c : board) out += c == '/' ? std::string("/.") : std::string(1, c);
  return out;
}

// The cells whose pieces play the hint's nod, sorted.
std::vector<Cell> NoddingCells(const Match3::GameGrid& grid) {
  std::vector<Cell> cells;
  for (int x = 0; x < grid.xDim; ++x)
    for (int y = 0; y < grid.yDim; ++y)
      if (Match3::GamePiece* piece = grid.PieceAt(x, y))
        if (auto* animator = piece->Object().GetBehaviour<engine::Animator>())
          if (animator->CurrentState() == "CluePiece") cells.push_back({x, y});
  return cells;
}

TEST(HintSearch, EachShapeShinesOnTheThreePiecesOfItsLine) {
  auto e = MakeEngine();
  for (const PatternCase& p : kPatterns) {
    for (bool shifted : {false, true}) {
      const std::string board = shifted ? Shifted(p.board) : p.board;
      SCOPED_TRACE("pattern " + std::to_string(p.order) + " on " + board);
      Match3::GameGrid* grid = ShowBoard(*e, board);
      ASSERT_NE(grid, nullptr);
      grid->clue();
      std::vector<Cell> expected = p.shines;
      if (shifted)
        for (Cell& c : expected) c = {c.first + 1, c.second + 1};
      EXPECT_EQ(ShineCells(*e, *grid), expected);
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(NoddingCells(*grid), expected) << "the hinted pieces nod on their own cells";
      EXPECT_EQ(CountLines(*e, "clue end"), 0);
      EXPECT_EQ(BoardText(*grid), board) << "a hint moves no piece";
    }
  }
}

TEST(HintSearch, TiesGoToTheLowestRowThenColumnThenShape) {
  struct Tie {
    const char* why;
    const char* board;
    std::vector<Cell> shines;
  };
  const Tie ties[] = {
      // Shapes 2 and 4 both start at (0, 0); the earlier shape wins.
      {"shape order", "RRBR/..R.", {{0, 0}, {1, 0}, {2, 1}}},
      // A move starting in row 0 at column 3 beats one in row 1 at column 0.
      {"row first", "...RBRR/RBRR...", {{3, 0}, {5, 0}, {6, 0}}},
      // In one row the lower column wins.
      {"column next", "..RBRR.RBRR", {{2, 0}, {4, 0}, {5, 0}}},
  };
  auto e = MakeEngine();
  for (const Tie& t : ties) {
    SCOPED_TRACE(t.why);
    Match3::GameGrid* grid = ShowBoard(*e, t.board);
    grid->clue();
    EXPECT_EQ(ShineCells(*e, *grid), t.shines);
  }
}

// Boards on which no swap of two neighbours lines up three of a colour
// (the coloured hole template of this suite is blue).
TEST(HintSearch, BoardWithoutAMoveIsResetInsteadOfHinted) {
  struct NoMove {
    const char* why;
    const char* board;
    const char* after;
  };
  const NoMove cases[] = {
      {"the fourth cell lies past the right edge", "RBR", "..."},
      {"the fourth cell lies past the bottom edge", "RR/B./R.", "../../.."},
      {"a rainbow's colour matches no real colour", "RB*R", "...."},
      {"a rainbow swap is the only move", "RR*/GBG", ".../..."},
      {"a hole cannot be swapped", "BB_B", ".._."},
      {"a hole is no colour cell", "BR_B", ".._."},
      {"a stump cannot be swapped", "BB#B", "..#."},
      {"a bubble cannot be swapped", "BBoB", "..o."},
      {"a stone cannot be swapped", "BBsB", "..s."},
      {"an empty cell cannot be swapped", "BB.B", "...."},
      {"unset cells hold nothing", "R?R/?R?", ".?./?.?"},
  };
  auto e = MakeEngine();
  for (const NoMove& c : cases) {
    SCOPED_TRACE(c.why);
    Match3::GameGrid* grid = ShowBoard(*e, c.board);
    grid->clue();
    EXPECT_TRUE(ShineCells(*e, *grid).empty());
    EXPECT_EQ(CountLines(*e, "clue end"), 1);
    // A tutorial board does not refill: the cleared cells stay empty.
    RunFor(*e, 1.0f);
    EXPECT_EQ(BoardText(*grid), c.after);
  }
}

TEST(HintSearch, SearchWhileAHintShowsChangesNothing) {
  auto e = MakeEngine();
  Match3::GameGrid* grid = ShowBoard(*e, "RBRR");
  grid->clue();
  grid->clue();
  EXPECT_EQ(ShineCells(*e, *grid).size(), 3u);

  // Even a board without moves is left alone while a shine is up.
  grid = ShowBoard(*e, "RBR");
  grid->ClueAction(0, 0);
  grid->clue();
  EXPECT_EQ(CountLines(*e, "clue end"), 0);
  EXPECT_EQ(BoardText(*grid), "RBR");

  grid->destroyShine();
  EXPECT_TRUE(ShineCells(*e, *grid).empty());
}

TEST(HintSearch, ShineSitsBesideItsPieceUnparentedWithTheGridsTurn) {
  auto e = MakeEngine();
  Load(*e, "Board");
  engine::SceneObject* object = e->FindByPath("GameGrid");
  object->SetPosition({2, -1, 0});
  object->SetRotation(30);
  auto* grid = object->GetBehaviour<Match3::GameGrid>();
  grid->initialPiecesText = "RBRR";
  grid->treaningLevel = true;
  grid->shineBiasX = 0.5f;
  grid->shineBiasY = 0.25f;
  object->SetActive(true);

  grid->clue();
  const std::vector<engine::SceneObject*> shines = e->FindAllTagged("Shine");
  ASSERT_EQ(shines.size(), 3u);
  const engine::Vec3 piece = grid->PieceAt(3, 0)->Object().Position();
  const engine::Vec3 shine = shines[2]->Position();
  EXPECT_NEAR(shine.x, piece.x + 0.5f, 1e-4f);
  EXPECT_NEAR(shine.y, piece.y + 0.25f, 1e-4f);
  EXPECT_NEAR(shine.z, piece.z, 1e-4f);
  EXPECT_NEAR(shines[2]->Rotation(), 30, 1e-4f);
  EXPECT_EQ(shines[2]->Parent(), nullptr);

  // The shine stays where it was put when the piece moves on.
  grid->PieceAt(3, 0)->Object().SetPosition({9, 9, 0});
  EXPECT_NEAR(shines[2]->Position().x, shine.x, 1e-4f);
}

TEST(HintSearch, CellTestsTreatUnsetAndOutsideCellsAsHoldingNothing) {
  auto e = MakeEngine();
  Match3::GameGrid* grid = ShowBoard(*e, "R?/*_");
  EXPECT_TRUE(grid->ManagerNull(0, 0));
  EXPECT_FALSE(grid->ManagerNull(1, 0));  // unset
  EXPECT_FALSE(grid->ManagerNull(1, 1));  // a hole, though coloured
  EXPECT_FALSE(grid->ManagerNull(2, 0));
  EXPECT_FALSE(grid->ManagerNull(0, 2));
  EXPECT_FALSE(grid->ManagerNull(-1, 0));
  EXPECT_TRUE(grid->Observer(0, 1, Match3::ColorType::Any));
  EXPECT_FALSE(grid->Observer(0, 1, Match3::ColorType::Red));
  EXPECT_TRUE(grid->secondExamination(0, 0));
  EXPECT_FALSE(grid->secondExamination(0, 1));
  EXPECT_FALSE(grid->secondExamination(1, 0));
  grid->ClueAction(1, 0);
  grid->ClueAction(1, 1);
  EXPECT_TRUE(e->FindAllTagged("Shine").empty());
  grid->SearchPossibleMatches();
}

}  // namespace
}  // namespace hints_test
