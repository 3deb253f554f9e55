#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/clearable_piece.h"
#include "board/game_piece.h"
#include "board/meta_corutene.h"
#include "engine/components.h"
#include "tests/board/hints_fixture.h"

namespace hints_test {
namespace {

using Match3::PieceType;

int StoneHits(Match3::GameGrid& grid, int x, int y) {
  return grid.PieceAt(x, y)->ClearableComponent()->stoneNum;
}

TEST(BoardReset, ClearsOrdinaryPiecesScoresThemAndKeepsObstacles) {
  auto e = MakeEngine();
  // No three pieces share a colour, so there is no move.
  Match3::GameGrid* grid = ShowBoard(*e, "o_sS/RGBY/w#WR", false);
  RecordingLevel* level = LevelOf(*e);
  grid->clue();
  EXPECT_EQ(BoardText(*grid), "o_sS/..../w#W.");
  EXPECT_EQ(StoneHits(*grid, 2, 0), 0);
  EXPECT_EQ(StoneHits(*grid, 3, 0), 0);
  EXPECT_EQ(level->cleared, std::vector<PieceType>(5, PieceType::Normal));
  EXPECT_EQ(level->CurrentScore(), 5 * 10);
  EXPECT_EQ(level->moves, 0);
}

TEST(BoardReset, RowPieceClearsItsRowAndHitsTheObstaclesBesideIt) {
  auto e = MakeEngine();
  Match3::GameGrid* grid = ShowBoard(*e, "#o#/rGB/osw", false);
  RecordingLevel* level = LevelOf(*e);
  grid->clue();
  // The bubble above and the box below a cleared cell break, the stone below
  // takes one hit; the bubble below the row piece's own cell is not hit.
  EXPECT_EQ(BoardText(*grid), "#.#/.../os.");
  EXPECT_EQ(StoneHits(*grid, 1, 2), 1);
  EXPECT_EQ(level->cleared,
            (std::vector<PieceType>{PieceType::RowClear, PieceType::Normal, PieceType::Bubble,
                                    PieceType::Normal, PieceType::WoodBox}));
}

TEST(BoardReset, WatchdogResetsABoardWithoutMovesAndIsArmedAgainByTheRefill) {
  auto e = MakeEngine();
  // Colours by (x + y) % 3: no swap lines up three.
  Match3::GameGrid* grid = ShowBoard(*e, "RGB/GBR/BRG", false);
  auto* watchdog = e->FindByPath("Watchdog")->GetBehaviour<Match3::MetaCorutene>();
  // The first fill ends at once and arms the watchdog; its countdown runs
  // out three seconds later and the search resets the board.
  RunFor(*e, 4.0f);
  EXPECT_EQ(CountLines(*e, "Metacorutene Final"), 1);
  EXPECT_EQ(CountLines(*e, "clue end"), 1);
  EXPECT_TRUE(grid->IsFilling());
  EXPECT_FALSE(watchdog->IsWork());
  int guard = 0;
  while (grid->IsFilling() && guard++ < 400) e->Step(0.05f);
  EXPECT_FALSE(grid->IsFilling());
  EXPECT_TRUE(watchdog->IsWork());
  EXPECT_EQ(BoardText(*grid).find('.'), std::string::npos) << "refilled";
}

TEST(GridGameOver, RefusesSwapsEvenWhileAFillRuns) {
  auto e = MakeEngine();
  // Swapping (1, 0) with (1, 1) lines up three reds in row 0.
  const std::string board = "RBR/GRG/BGB";
  for (bool over : {false, true}) {
    SCOPED_TRACE(over ? "after GameOver" : "in play");
    Match3::GameGrid* grid = ShowBoard(*e, board, false);
    ASSERT_TRUE(grid->IsFilling());
    if (over) grid->GameOver();
    EXPECT_EQ(grid->IsGameOver(), over);
    grid->PressPiece(grid->PieceAt(1, 1));
    grid->EnterPiece(grid->PieceAt(1, 0));
    grid->ReleasePiece();
    EXPECT_EQ(LevelOf(*e)->moves, over ? 0 : 1);
    EXPECT_EQ(BoardText(*grid) == board, over);
  }
}

TEST(SearchPossibleMatches, AnimatesTheFirstPairWithoutLookingPastTheEdges) {
  struct Case {
    const char* board;
    const char* line;  // "" when no pair
    Cell piece;
  };
  const Case cases[] = {
      {"RGB/GRB/BYR", "2;0 Y", {2, 0}},  // the last column looks down only
      {"RR/GB", "0;0 X", {0, 0}},
      {"RG/G.", "", {}},    // below the last row lies nothing, not the next column
      {"rrG/GBY", "", {}},  // only ordinary pieces start a pair
  };
  auto e = MakeEngine();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.board);
    Match3::GameGrid* grid = ShowBoard(*e, c.board);
    // Every piece gets an animation player, so any clue animation shows.
    std::vector<engine::Animator*> animators;
    for (int x = 0; x < grid->xDim; ++x)
      for (int y = 0; y < grid->yDim; ++y) {
        engine::SceneObject& o = grid->PieceAt(x, y)->Object();
        auto* a = o.GetBehaviour<engine::Animator>();
        animators.push_back(a ? a : o.AddBehaviour<engine::Animator>());
      }
    e->GetLog().Clear();
    grid->SearchPossibleMatches();
    int animated = 0;
    for (engine::Animator* a : animators)
      if (!a->CurrentState().empty()) ++animated;
    if (*c.line == '\0') {
      EXPECT_TRUE(e->GetLog().Lines().empty());
      EXPECT_EQ(animated, 0);
      continue;
    }
    EXPECT_EQ(e->GetLog().Lines(), std::vector<std::string>{c.line});
    EXPECT_EQ(animated, 1);
    Match3::GamePiece* piece = grid->PieceAt(c.piece.first, c.piece.second);
    EXPECT_EQ(piece->Object().GetBehaviour<engine::Animator>()->CurrentState(),
              piece->ClearableComponent()->clueAnimation.Name());
  }
}

}  // namespace
}  // namespace hints_test
