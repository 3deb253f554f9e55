#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "board/board_gestures.h"
#include "engine/scene_object.h"
#include "tests/board/board_fixture.h"

namespace board_test {
namespace {

using Kind = engine::PointerEvent::Kind;
using Match3::GamePiece;

// Every colour at (x + y) % 4: no swap of two neighbours makes a line, so the
// board refuses each one and keeps the pair it was handed.
constexpr const char* kNoLines = "RGBY/GBYR/BYRG/YRGB";

class GestureTest : public BoardTest {
protected:
  // A view point in cells: (1, 1) is the middle of cell (1, 1), (1.5, 1) the
  // edge between it and its right neighbour.
  engine::Vec2 Point(float cx, float cy) {
    const engine::Vec2 origin = Grid().GetWorldPosition(0, 0);
    return Eng().WorldToScreen({origin.x + cx, origin.y - cy, 0});
  }
  void SetUp() override {
    BoardTest::SetUp();
    Eng().SetPointerGestures(&gestures_);
  }
  void TearDown() override { Eng().SetPointerGestures(nullptr); }
  // One raw event of a finger, and the frame that takes it through the
  // gestures.
  void Finger(Kind kind, float cx, float cy, int finger = 0) {
    engine::FrameInput input;
    input.pointer.push_back({kind, Point(cx, cy), finger});
    Eng().Step(input);
  }
  // Pressed at the first point, moved through the others a tenth of a cell
  // at a time, lifted at the last.
  void DragThrough(const std::vector<engine::Vec2>& cells) {
    Finger(Kind::Down, cells[0].x, cells[0].y);
    for (size_t i = 1; i < cells.size(); ++i) {
      const engine::Vec2 a = cells[i - 1], b = cells[i];
      const int steps = static_cast<int>(std::ceil(std::hypot(b.x - a.x, b.y - a.y) * 10));
      for (int s = 1; s <= steps; ++s) {
        const float t = static_cast<float>(s) / static_cast<float>(steps);
        Finger(Kind::Move, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
      }
    }
    Finger(Kind::Up, cells.back().x, cells.back().y);
  }
  void Tap(int x, int y) {
    Finger(Kind::Down, static_cast<float>(x), static_cast<float>(y));
    Finger(Kind::Up, static_cast<float>(x), static_cast<float>(y));
  }
  // The pair the board was last handed, as "(ax,ay)-(bx,by)", or "none".
  std::string Handed() {
    GamePiece* a = Grid().PressedPiece();
    GamePiece* b = Grid().EnteredPiece();
    if (LogCount("Swap") == 0 || !a || !b) return "none";
    return "(" + std::to_string(a->X()) + "," + std::to_string(a->Y()) + ")-(" +
           std::to_string(b->X()) + "," + std::to_string(b->Y()) + ")";
  }
  float LookScale(GamePiece* p) { return p->Object().Children().front()->LocalScale().x; }

  Match3::BoardGestures gestures_;
};

TEST_F(GestureTest, ADragSwapsOnceWithTheNeighbourInItsMainDirection) {
  struct Case {
    const char* what;
    std::vector<engine::Vec2> path;  // in cells
    const char* handed;
    int swaps;
  };
  const Case cases[] = {
      {"one cell right", {{1, 1}, {2, 1}}, "(1,1)-(2,1)", 1},
      {"1.6 cells right", {{1, 1}, {2.6f, 1}}, "(1,1)-(2,1)", 1},
      {"two cells right, onto a far piece", {{1, 1}, {3, 1}}, "(1,1)-(2,1)", 1},
      {"1.6 cells up", {{1, 1}, {1, -0.6f}}, "(1,1)-(1,0)", 1},
      {"two cells left, off the board", {{2, 1}, {0, 1}, {-1, 1}}, "(2,1)-(1,1)", 1},
      {"diagonal, mostly across", {{1, 1}, {2, 1.7f}}, "(1,1)-(2,1)", 1},
      {"diagonal, mostly down", {{1, 1}, {1.7f, 2}}, "(1,1)-(1,2)", 1},
      {"out and back to the start", {{1, 1}, {2, 1}, {1, 1}}, "(1,1)-(2,1)", 1},
      {"wiggled inside its cell", {{1, 1}, {1.4f, 1}, {1, 1}}, "none", 0},
      {"outward from the edge", {{0, 1}, {-1, 1}}, "none", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Build(kNoLines);
    Settle();
    DragThrough(c.path);
    EXPECT_EQ(LogCount("Swap"), c.swaps);
    EXPECT_EQ(Handed(), c.handed);
  }
}

TEST_F(GestureTest, ASecondFingerIsIgnoredWhileTheFirstIsDown) {
  Build(kNoLines);
  Settle();
  Finger(Kind::Down, 1, 1);
  Finger(Kind::Down, 3, 3, 1);
  Finger(Kind::Move, 3, 2, 1);
  Finger(Kind::Move, 1.2f, 1);
  Finger(Kind::Up, 3, 2, 1);  // the second finger's lift ends nothing
  Finger(Kind::Move, 1.8f, 1);
  Finger(Kind::Up, 1.8f, 1);
  EXPECT_EQ(LogCount("Swap"), 1);
  EXPECT_EQ(Handed(), "(1,1)-(2,1)");
}

TEST_F(GestureTest, AFlickOverTwoCellsMakesTheMoveItsNeighbourWould) {
  Build("RGB/GRB/RBG");
  Settle();
  DragThrough({{1, 1}, {-1, 1}});  // the red piece of (1, 1) goes left: red column 0
  EXPECT_EQ(Rules().moves, 1);
  EXPECT_EQ(Text(), ".GB\n.GB\n.BG\n");
}

TEST_F(GestureTest, ATapMarksThePieceAndATapOnANeighbourSwaps) {
  Build(kNoLines);
  Settle();
  GamePiece* first = At(1, 1);
  Tap(1, 1);
  EXPECT_EQ(Grid().MarkedPiece(), first);
  EXPECT_FLOAT_EQ(LookScale(first), 1.2f);
  EXPECT_EQ(LogCount("Swap"), 0);

  Tap(1, 2);
  EXPECT_EQ(LogCount("Swap"), 1);
  EXPECT_EQ(Handed(), "(1,1)-(1,2)");
  EXPECT_EQ(Grid().MarkedPiece(), nullptr);
  EXPECT_FLOAT_EQ(LookScale(first), 1.0f);
}

TEST_F(GestureTest, ATapOnTheMarkedPieceOrFarAwayLetsTheMarkGo) {
  Build(kNoLines);
  Settle();
  Tap(1, 1);
  Tap(1, 1);
  EXPECT_EQ(Grid().MarkedPiece(), nullptr);
  Tap(0, 0);
  Tap(3, 3);  // not a neighbour: this tap marks its own piece instead
  EXPECT_EQ(LogCount("Swap"), 0);
  EXPECT_EQ(Grid().MarkedPiece(), At(3, 3));
  EXPECT_FLOAT_EQ(LookScale(At(0, 0)), 1.0f);
}

TEST_F(GestureTest, ADragFromTheMarkedPieceSwapsAndLetsTheMarkGo) {
  Build(kNoLines);
  Settle();
  Tap(1, 1);
  DragThrough({{1, 1}, {1, 2.6f}});
  EXPECT_EQ(Handed(), "(1,1)-(1,2)");
  EXPECT_EQ(Grid().MarkedPiece(), nullptr);
}

TEST_F(GestureTest, SuggestedDragsAreSwapsTheBoardAccepts) {
  Build("RGB/GRB/RBG");
  Settle();
  engine::Random choices(3);
  engine::Vec2 from, to;
  ASSERT_TRUE(gestures_.SuggestDrag(Eng(), choices, &from, &to));
  EXPECT_EQ(from, Point(0, 1));  // the only move: (0, 1) and (1, 1) change places
  EXPECT_EQ(to, Point(1, 1));
}

}  // namespace
}  // namespace board_test
