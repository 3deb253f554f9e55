#include <gtest/gtest.h>

#include "board/game_piece.h"
#include "board/meta_corutene.h"
#include "tests/board/hints_fixture.h"

namespace hints_test {
namespace {

// Swaps the red (1, 1) up into the blue (1, 0) of "RBR/GRG": three reds clear
// in row 0, each clear handing the tutorial over and starting a GridOff.
void PlayTheTutorialMove(engine::Engine& e) {
  auto* grid = e.FindByPath("GameGrid")->GetBehaviour<Match3::GameGrid>();
  ASSERT_TRUE(grid->Object().ActiveFlag());
  grid->PressPiece(grid->PieceAt(1, 1));
  grid->EnterPiece(grid->PieceAt(1, 0));
  grid->ReleasePiece();
  ASSERT_EQ(LevelOf(e)->cleared.size(), 3u);
}

TEST(GridOff, ThreeClearsLoadTheNextSceneOnce) {
  auto e = MakeEngine();
  Load(*e, "TutorialLoad");
  PlayTheTutorialMove(*e);
  engine::SceneObject* grid = e->FindByPath("GameGrid");
  EXPECT_FALSE(e->FindByPath("Dialog0")->ActiveFlag()) << "the story heard of the clear";
  EXPECT_FALSE(e->FindByPath("Watchdog")->GetBehaviour<Match3::MetaCorutene>()->IsWork())
      << "a tutorial board never arms the watchdog";

  RunFor(*e, 0.4f);
  EXPECT_TRUE(grid->ActiveFlag());
  EXPECT_EQ(e->ActiveSceneName(), "TutorialLoad");

  RunFor(*e, 0.3f);
  EXPECT_EQ(e->ActiveSceneName(), "Target");
  EXPECT_EQ(CountLines(*e, "Target"), 1);
  RunFor(*e, 1.0f);
  EXPECT_EQ(CountLines(*e, "Target"), 1);
}

TEST(GridOff, WithoutASceneToLoadTheStoryBringsInTheNextBoard) {
  auto e = MakeEngine();
  Load(*e, "Tutorial");
  PlayTheTutorialMove(*e);
  RunFor(*e, 0.7f);
  EXPECT_FALSE(e->FindByPath("GameGrid")->ActiveFlag());
  engine::SceneObject* next = e->FindByPath("GameGrid2");
  EXPECT_TRUE(next->ActiveFlag());
  EXPECT_NE(next->GetBehaviour<Match3::GameGrid>()->PieceAt(0, 0), nullptr);
  EXPECT_TRUE(e->FindByPath("Dialog1")->ActiveFlag());
  // Hiding the first board stopped its other pending exits.
  EXPECT_EQ(CountLines(*e, "num"), 1);
  EXPECT_EQ(e->ActiveSceneName(), "Tutorial");
}

}  // namespace
}  // namespace hints_test
