#include <gtest/gtest.h>

#include <algorithm>

#include "board/board_text.h"
#include "board/swap_finder.h"
#include "tests/board/board_fixture.h"

namespace board_test {
namespace {

using Match3::PieceType;

// The tutorial scene: a board with an unset cell, a plot controller tagged
// "TreaningObj", and "Next" to load when the board ends.
TEST(TutorialBoard, TheFirstClearHandsOverAndLoadsTheNextSceneOnce) {
  auto e = MakeEngine();
  std::string error;
  ASSERT_TRUE(e->LoadSceneNow(e->SceneIndex("Tutorial"), &error)) << error;
  auto* grid = e->FindByPath("GameGrid")->GetBehaviour<Match3::GameGrid>();
  auto* level = e->FindByPath("Level")->GetBehaviour<RecordingLevel>();
  EXPECT_FALSE(grid->IsFilling());
  EXPECT_EQ(Match3::BoardToText(*grid), "RGR\n?Rr\nBRB\n");

  grid->PressPiece(grid->PieceAt(1, 0));
  grid->EnterPiece(grid->PieceAt(1, 1));
  grid->ReleasePiece();
  EXPECT_EQ(level->moves, 1);
  EXPECT_EQ(level->ClearedOf(PieceType::Normal), 3);
  EXPECT_EQ(Match3::BoardToText(*grid), "...\n?Gr\nBRB\n");
  EXPECT_FALSE(grid->IsFilling());  // a tutorial board never fills
  const auto& early = e->GetLog().Lines();
  EXPECT_EQ(std::count(early.begin(), early.end(), std::string("if (!treaningLevel)")), 0);

  for (int i = 0; i < 40 && e->ActiveSceneName() != "Next"; ++i) e->Step(1.0f / 60);
  EXPECT_EQ(e->ActiveSceneName(), "Next");
  const auto& lines = e->GetLog().Lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string("Next")), 1);
}

using UnsetCellTest = BoardTest;

// A tutorial board may leave cells unset; they hold nothing, and no
// operation trips over them.
TEST_F(UnsetCellTest, EveryOperationTreatsThemAsHoldingNothing) {
  Build("R?R/?r?/1?*/o?s", true);
  Match3::GameGrid& g = Grid();
  EXPECT_EQ(Text(), "R?R\n?r?\n1?*\no?s\n");
  EXPECT_TRUE(g.GetMatch(At(0, 0), 0, 0).empty());
  EXPECT_FALSE(g.ClearPiece(1, 0));
  EXPECT_FALSE(g.ClearPieceObst(1, 0));
  EXPECT_FALSE(g.FillStep());
  EXPECT_FALSE(g.ClearAllValidMatches());
  g.PressPiece(At(0, 0));
  g.EnterPiece(At(1, 0));
  g.ReleasePiece();
  g.SwapPieces(At(0, 0), nullptr);
  EXPECT_TRUE(Match3::AcceptedSwaps(g).empty());  // no movable piece has a movable neighbour
  EXPECT_EQ(Rules().moves, 0);

  EXPECT_TRUE(g.ClearPiece(1, 1));  // the row piece clears into unset cells
  EXPECT_TRUE(g.ClearPiece(0, 2));  // the column piece, past the unset (0, 1)
  g.ClearColor(Match3::ColorType::Any);
  g.ClearRow(3);
  g.ClearColumn(1);
  EXPECT_EQ(Text(), ".?.\n?.?\n.?.\n.?s\n");
  EXPECT_EQ(g.GetPiecesOfType(PieceType::Empty).size(), 6u);

  // The hint search, the pair finder and the reset walk the same cells.
  g.SearchPossibleMatches();
  g.clue();
  g.DeleteAllPiecse();
  Step(60);
  EXPECT_EQ(Text(), ".?.\n?.?\n.?.\n.?s\n");
}

}  // namespace
}  // namespace board_test
