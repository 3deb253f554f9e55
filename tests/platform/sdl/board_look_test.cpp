/*
 * Plays one accepted swap on a game level and checks each stepped frame for piece pictures showing
 * uncovered above the board. The scene first runs until the grid stops filling, for two seconds of
 * steps at most, and only then is a swap looked up. Each later frame becomes a draw list, whose
 * order tells what is painted over what.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "board/game_grid.h"
#include "board/swap_finder.h"
#include "engine/frame_output_builder.h"
#include "engine/scene_object.h"
#include "engine/testing.h"
#include "tests/platform/sdl/desktop_fixture.h"

namespace {

using engine::DrawItem;

// Climbs from the drawn object through its parents, so a picture on a child of a piece counts too;
// an object that is not found gives false.
bool IsPiecePicture(const engine::Engine& e, const DrawItem& d) {
  for (const engine::SceneObject* o = engine::testing::FindBySequence(e, d.object); o;
       o = o->Parent())
    if (o->GetBehaviour<Match3::GamePiece>()) return true;
  return false;
}

// Pieces fall in from the row above the board, where the frame's top bricks
// stand: every piece picture reaching above the board's top edge must have a
// cover drawn over it there, through a whole refill.
TEST(BoardLook, PiecesEnteringFromAboveAreHiddenByTheFrame) {
  auto e = sdl_test::LoadScene("Level01", true);
  engine::SceneObject* board = e->Find("GameGrid");
  ASSERT_NE(board, nullptr);
  Match3::GameGrid& grid = *board->GetBehaviour<Match3::GameGrid>();
  for (int i = 0; i < 120 && grid.IsFilling(); ++i) e->Step(1.0f / 60);
  const std::vector<Match3::SwapMove> moves = Match3::AcceptedSwaps(grid);
  ASSERT_FALSE(moves.empty());
  const Match3::SwapMove& m = moves.front();
  grid.SwapPieces(grid.PieceAt(m.ax, m.ay), grid.PieceAt(m.bx, m.by));

  const float topEdge = grid.GetWorldPosition(0, 0).y + 0.5f;
  int entering = 0;
  engine::FrameOutput output;
  // If the swap started no filling, this loop would not run and the count checked at the end would
  // stay 0.
  for (int frame = 0; frame < 240 && grid.IsFilling(); ++frame) {
    e->Step(1.0f / 60);
    engine::BuildPicture(*e, &output);
    const std::vector<DrawItem>& items = output.items;
    for (size_t i = 0; i < items.size(); ++i) {
      const DrawItem& piece = items[i];
      if (!IsPiecePicture(*e, piece)) continue;
      // The size may be negative, so its sign is dropped before finding the upper edge.
      const float top = piece.center.y + std::fabs(piece.size.y) / 2;
      if (top <= topEdge + 1e-3f) continue;
      ++entering;
      EXPECT_LE(top, topEdge + 1.0f + 1e-3f) << "a piece drawn above the frame itself";
      bool covered = false;
      // Only later items are painted over this one, so the search starts just after it.
      for (size_t j = i + 1; j < items.size() && !covered; ++j)
        covered =
            engine::testing::FindBySequence(*e, items[j].object)->Name().rfind("entry cover", 0) ==
                0 &&
            std::fabs(items[j].center.x - piece.center.x) < 1e-3f &&
            std::fabs(items[j].center.y - (topEdge + 0.5f)) < 1e-3f;
      EXPECT_TRUE(covered) << "frame " << frame << ": "
                           << engine::testing::FindBySequence(*e, piece.object)->Name() << " at "
                           << piece.center.x << ", " << piece.center.y << " shows above the board";
    }
  }
  EXPECT_GT(entering, 0) << "no piece entered from above: the test saw nothing";
}

}  // namespace
