/*
 * Plays the tutorial scene Level03a by dragging pieces, from the first board to the loading of
 * Level03. A clear on the first board hides its dialog at once and brings in the second dialog and
 * board about a second later; a clear on the second board loads the level. The second test has to
 * repeat the first board's move, because each test opens the scene anew.
 */
#include "board/game_grid.h"
#include "board/game_piece.h"
#include "story/dialog.h"
#include "tests/story/story_fixture.h"

using Match3::GameGrid;
using Match3::PieceType;

namespace {

// The tutorial before Level03, played through with the finger.
class TutorialTest : public StoryTest {
protected:
  void SetUp() override { OpenGame("Level03a", "En"); }
  bool Shown(const std::string& path) const { return Obj(path)->ActiveFlag(); }
  GameGrid& Board(const std::string& path) const { return *Get<GameGrid>(path); }
  engine::Vec3 Cell(const std::string& board, int x, int y) const {
    // Read at the moment of the call, so a drag aims at where the pieces stand now.
    return Board(board).PieceAt(x, y)->Object().Position();
  }
  void Swap(const std::string& board, int x1, int y1, int x2, int y2) {
    Drag(Cell(board, x1, y1), Cell(board, x2, y2));
  }
  void ExpectMarkersOn(const std::string& dialog, const std::string& board,
                       std::vector<std::pair<int, int>> cells) {
    const auto& markers = Get<Match3::Dialog>(dialog)->Markers();
    // Stops before the loop, which would otherwise index past the end of a shorter marker list.
    ASSERT_EQ(markers.size(), cells.size());
    for (size_t i = 0; i < cells.size(); ++i) {
      ASSERT_TRUE(markers[i]);
      EXPECT_EQ(markers[i]->Position(), Cell(board, cells[i].first, cells[i].second));
    }
  }
};

TEST_F(TutorialTest, FirstClearHandsTheFirstBoardOverToTheSecond) {
  EXPECT_TRUE(Shown("DialogOne"));
  EXPECT_TRUE(Shown("BoardOne"));
  EXPECT_FALSE(Shown("DialogTwo"));
  EXPECT_FALSE(Shown("BoardTwo"));
  ExpectMarkersOn("DialogOne", "BoardOne", {{2, 1}, {3, 1}});
  Run(0.5f);
  EXPECT_EQ(Get<engine::Animator>("Hedgehog")->CurrentState(), "HedgehogJoke");
  // The line is still being typed after half a second. The tap completes it within a frame of no
  // game time, so the whole text can be compared right away.
  Tap(Obj("DialogOne")->Position());
  EXPECT_EQ(Get<engine::TextLabel>("DialogOne/Text")->text,
            "Oh no, a bubble got stuck on the board!");

  Swap("BoardOne", 2, 1, 3, 1);  // a red line of three above the bubble
  // No frames run in between: the swap, the clear and the hiding of the dialog all happen within
  // the drag's own frame.
  EXPECT_FALSE(Shown("DialogOne"));
  EXPECT_TRUE(engine->FindAllTagged("HighlightObj").empty());
  EXPECT_EQ(Get<engine::Animator>("Hedgehog")->CurrentState(), "HedgehogJokeState");
  EXPECT_EQ(Board("BoardOne").PieceAt(1, 2)->Type(), PieceType::Empty);  // popped

  Run(0.875f);
  EXPECT_TRUE(Shown("BoardOne"));
  EXPECT_EQ(Board("BoardOne").PieceAt(1, 1)->Type(), PieceType::Empty);  // nothing fell in
  // The first board is still there at 0.875 s and gone at 1.125 s, so the change falls in one of
  // these two frames.
  Run(0.25f);
  EXPECT_FALSE(Shown("BoardOne"));
  EXPECT_TRUE(Shown("BoardTwo"));
  EXPECT_TRUE(Shown("DialogTwo"));
  ExpectMarkersOn("DialogTwo", "BoardTwo", {{1, 2}, {2, 2}});
}

TEST_F(TutorialTest, ClearOnTheSecondBoardLoadsLevel03) {
  Swap("BoardOne", 2, 1, 3, 1);
  // The same total time the test above allows for the change of boards.
  Run(1.125f);
  ASSERT_TRUE(Shown("BoardTwo"));

  Swap("BoardTwo", 1, 2, 2, 2);  // a green column of three between two bubbles
  // Both bubbles are gone before any game time has passed; only the scene change needs the wait
  // below.
  EXPECT_EQ(Board("BoardTwo").PieceAt(0, 1)->Type(), PieceType::Empty);
  EXPECT_EQ(Board("BoardTwo").PieceAt(2, 0)->Type(), PieceType::Empty);
  Run(1.25f);
  EXPECT_TRUE(Logged("Level03"));
  EXPECT_EQ(engine->ActiveSceneName(), "Level03");
}

}  // namespace
