/*
 * Checks how bubbles, stones, wood boxes and stumps respond when a cell beside them is cleared,
 * and how long a cleared piece stays on screen. The tests build a small board from text, clear
 * chosen neighbours and compare the obstacle's type, its image, the level's record and the log.
 * They set a long fill pause before building, so that no refill changes the cells being looked at.
 */
#include <gtest/gtest.h>

#include "board/clearable_piece.h"
#include "tests/board/board_fixture.h"

namespace board_test {
namespace {

using Match3::PieceType;

// The image is read from the sprite on the piece's first child, so the piece must have such a
// child with a sprite on it.
std::string ImageOf(Match3::GamePiece* p) {
  return p->Object().Child(0)->GetBehaviour<engine::Sprite>()->image.Path();
}

struct HitCase {
  const char* name;
  char obstacle;
  bool fromSide;  // the cleared cell is beside it, else above it
  bool breaks;
  const char* image;  // its look afterwards when it stays
};

// GoogleTest prints a parameter through this operator, so a failing case shows its name instead of
// raw bytes.
std::ostream& operator<<(std::ostream& os, const HitCase& c) { return os << c.name; }

class HitTest : public BoardTest, public ::testing::WithParamInterface<HitCase> {};

// The obstacle sits in the middle; one ordinary neighbour is cleared.
TEST_P(HitTest, OneClearBesideIt) {
  const HitCase& c = GetParam();
  Grid().fillPouse = 100;
  // The obstacle is at (1, 1) with purple on its four sides and green in the corners, so no line
  // of three exists and the one clear below is its sole hit.
  Build(std::string("GPG/P") + c.obstacle + "P/GPG");
  // The type is read before the clear, because a broken obstacle leaves an Empty piece in its
  // cell.
  const PieceType kind = At(1, 1)->Type();
  if (c.fromSide)
    ASSERT_TRUE(Grid().ClearPiece(0, 1));
  else
    ASSERT_TRUE(Grid().ClearPiece(1, 0));
  Match3::GamePiece* now = At(1, 1);
  if (c.breaks) {
    EXPECT_EQ(now->Type(), PieceType::Empty);
    EXPECT_EQ(Rules().ClearedOf(kind), 1);
  } else {
    EXPECT_EQ(now->Type(), kind);
    EXPECT_EQ(Rules().ClearedOf(kind), 0);
    // A null image means the case makes no claim about the look.
    if (c.image) {
      EXPECT_EQ(ImageOf(now), c.image);
    }
  }
}

// The direction matters for 'W': a clear at its side breaks it at once, while one above it leaves
// it standing with another image. The plain box 'w' breaks from both directions, and the stump
// ignores the hit.
INSTANTIATE_TEST_SUITE_P(
    Obstacles, HitTest,
    ::testing::Values(HitCase{"BubbleSide", 'o', true, true, nullptr},
                      HitCase{"BubbleAbove", 'o', false, true, nullptr},
                      HitCase{"StoneOnce", 's', true, false, "images/stone_cracked1.svg"},
                      HitCase{"Stone2Once", 'S', false, false, "images/stone_cracked1.svg"},
                      HitCase{"WoodBoxAbove", 'w', false, true, nullptr},
                      HitCase{"WoodBoxSide", 'w', true, true, nullptr},
                      HitCase{"WoodBox2Side", 'W', true, true, nullptr},
                      HitCase{"WoodBox2Above", 'W', false, false, "images/woodbox2.svg"},
                      HitCase{"Stump", '#', true, false, "images/stump.svg"}),
    [](const ::testing::TestParamInfo<HitCase>& i) { return std::string(i.param.name); });

using ObstacleTest = BoardTest;

// Stones, boxes, the stump and the hole refuse a direct clear, so x runs from 1 to 6 over the rest
// of the seven cells.
TEST_F(ObstacleTest, OnlyBubblesAmongObstaclesAreClearedDirectly) {
  Grid().fillPouse = 100;
  Build("osSwW#_");
  EXPECT_TRUE(Grid().ClearPiece(0, 0));
  for (int x = 1; x < 7; ++x) EXPECT_FALSE(Grid().ClearPiece(x, 0)) << x;
}

// Three of the four purple neighbours are cleared in turn, left, right and above, for one hit
// each. The first two hits change the image of the same piece, and the third empties the cell.
TEST_F(ObstacleTest, AStone2TakesThreeHitsWithTwoLooks) {
  Grid().fillPouse = 100;
  Build("GPG/PSP/GPG");
  Match3::GamePiece* stone = At(1, 1);
  Grid().ClearPiece(0, 1);
  EXPECT_EQ(ImageOf(stone), "images/stone_cracked1.svg");
  Grid().ClearPiece(2, 1);
  EXPECT_EQ(ImageOf(stone), "images/stone_cracked2.svg");
  EXPECT_EQ(At(1, 1), stone);
  Grid().ClearPiece(1, 0);
  EXPECT_EQ(At(1, 1)->Type(), PieceType::Empty);
  EXPECT_EQ(Rules().ClearedOf(PieceType::Stone2), 1);
  EXPECT_EQ(LogCount("stoneDetected = 3"), 1);
  EXPECT_EQ(LogCount("stoneNum = 2"), 1);
  EXPECT_EQ(LogCount("piece"), 2);  // the name of the child that shows the damage
}

struct CornerCase {
  char stone;
  bool breaks;
};

std::ostream& operator<<(std::ostream& os, const CornerCase& c) { return os << c.stone; }

// The red L covers (0, 0), (0, 1), (0, 2), (1, 2) and (2, 2). Of these (0, 1) and (1, 2) touch the
// stone, so one match gives it two hits: enough for 's', one short for 'S'. Five matched cells
// also leave a rainbow.
class InnerCornerTest : public BoardTest, public ::testing::WithParamInterface<CornerCase> {};

// An L of red around the stone: two of its cleared cells touch it.
TEST_P(InnerCornerTest, TwoCellsOfOneMatchHitIt) {
  Grid().fillPouse = 100;
  Build(std::string("RGB/R") + GetParam().stone + "G/RRR");
  Match3::GamePiece* stone = At(1, 1);
  EXPECT_TRUE(Grid().ClearAllValidMatches());
  EXPECT_EQ(Grid().GetPiecesOfType(PieceType::Rainbow).size(), 1u);
  if (GetParam().breaks) {
    // The old stone can still be read here, since no frame has run and its object outlasts the
    // clear by its animation.
    EXPECT_NE(At(1, 1)->Type(), stone->Type());
  } else {
    EXPECT_EQ(At(1, 1), stone);
    EXPECT_EQ(ImageOf(stone), "images/stone_cracked2.svg");
  }
}

INSTANTIATE_TEST_SUITE_P(Stones, InnerCornerTest,
                         ::testing::Values(CornerCase{'s', true}, CornerCase{'S', false}));

struct LifetimeCase {
  const char* name;
  const char* board;
  int hits;              // clears beside it needed before it goes
  float seconds;         // from the start of its clear to its end
  const char* particle;  // a particle of its colour, dust, or none for a bubble
};

std::ostream& operator<<(std::ostream& os, const LifetimeCase& c) { return os << c.name; }

class ClearLifetimeTest : public BoardTest, public ::testing::WithParamInterface<LifetimeCase> {};

TEST_P(ClearLifetimeTest, TheClearedPieceLeavesAfterItsAnimation) {
  const LifetimeCase& c = GetParam();
  Grid().fillPouse = 100;
  Build(c.board);  // the piece looked at sits at (1, 0), its neighbours are red
  // The reference turns false once the object is destroyed, so the loop below can keep asking
  // without touching a dead object.
  engine::Ref<engine::SceneObject> leaving = &At(1, 0)->Object();
  if (c.hits == 0) Grid().ClearPiece(1, 0);
  // The first hit comes from clearing the left neighbour and the second from the right one, so a
  // case can ask for two hits at most.
  for (int i = 0; i < c.hits; ++i) Grid().ClearPiece(i == 0 ? 0 : 2, 0);
  // The cell is Empty at once, although the old object is still playing its animation.
  ASSERT_TRUE(At(1, 0)->Type() == PieceType::Empty);
  int frames = 0;
  // The limit of 120 frames, 2 s at 60 frames a second, ends the loop if the object never goes.
  while (leaving && frames < 120) {
    Step();
    ++frames;
  }
  // Adding 0.5 rounds to the nearest frame: 0.35 s gives 21, so a bubble may take 21 to 24 frames.
  const int expected = static_cast<int>(c.seconds * 60 + 0.5f);
  EXPECT_GE(frames, expected);
  EXPECT_LE(frames, expected + 3);
  if (!c.particle) return;
  EXPECT_NE(Eng().FindByPath(c.particle), nullptr);
  StepSeconds(1);
  EXPECT_EQ(Eng().FindByPath(c.particle), nullptr);  // particles end themselves
}

INSTANTIATE_TEST_SUITE_P(Kinds, ClearLifetimeTest,
                         ::testing::Values(LifetimeCase{"Normal", "RBR", 0, 0.1f, "ParticleBlue"},
                                           LifetimeCase{"Bubble", "RoR", 0, 0.35f, nullptr},
                                           LifetimeCase{"Stone", "RsR", 2, 0.2f, "ParticleDust"},
                                           LifetimeCase{"WoodBox", "RwR", 1, 0.2f, "ParticleDust"}),
                         [](const ::testing::TestParamInfo<LifetimeCase>& i) {
                           return std::string(i.param.name);
                         });

TEST_F(ObstacleTest, ABubbleSaysWhatItIsWhenItGoes) {
  Grid().fillPouse = 100;
  Build("RoR");
  Grid().ClearPiece(1, 0);
  // At 0.2 s the bubble is still within its 0.35 s clear, so the line must be logged before the
  // object is gone.
  StepSeconds(0.2f);
  EXPECT_EQ(LogCount("Type bubble && stoneBubble"), 1);
}

}  // namespace
}  // namespace board_test
