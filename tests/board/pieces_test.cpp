/*
 * Checks single pieces on a small board: taking a cell, gliding, changing colour and passing
 * touches on to the grid. A piece's cell and its drawn position are separate things: a move sets
 * the cell at once, while the position follows over the next frames. The tests therefore compare X
 * and Y right after the call and positions after a counted number of frames.
 */
#include <gtest/gtest.h>

#include "board/color_piece.h"
#include "board/movable_piece.h"
#include "engine/testing.h"
#include "tests/board/board_fixture.h"

namespace board_test {
namespace {

using Match3::ColorType;
using Match3::GamePiece;

constexpr const char* kStill = "RGB/GBR/BRG";  // no lines, no free cells

// Depth is left out, so pieces drawn at different z still compare equal.
float Dist(engine::Vec3 a, engine::Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

engine::Vec3 CellPos(Match3::GameGrid& g, int x, int y) {
  const engine::Vec2 p = g.GetWorldPosition(x, y);
  return {p.x, p.y, 0};
}

using PiecesTest = BoardTest;

TEST_F(PiecesTest, OnlyMovablePiecesTakeACellThroughXAndY) {
  Build("R#R");
  GamePiece* stump = At(1, 0);
  // The stump cannot move, so the setter leaves its cell alone, whereas Init below places it
  // whatever its kind.
  stump->SetX(2);
  EXPECT_EQ(stump->X(), 1);
  stump->Init(2, 0, &Grid(), Match3::PieceType::Stump);
  EXPECT_EQ(stump->X(), 2);

  GamePiece* red = At(0, 0);
  red->SetY(4);
  EXPECT_EQ(red->Y(), 4);
}

TEST_F(PiecesTest, ASecondMoveStartsWhereThePieceIsDrawnAndTakesItsCellAtOnce) {
  Grid().fillPouse = 100;  // keep the board's own fill out of the way
  Build(kStill);
  GamePiece* p = At(0, 0);
  p->MovableComponent()->Move(0, 1, 0.5f);
  EXPECT_EQ(p->Y(), 1);
  // 15 frames are 0.25 s, half of the 0.5 s glide, so the piece is drawn well away from both cells
  // although Y is already 1.
  Step(15);
  const engine::Vec3 midway = p->Object().Position();
  EXPECT_GT(Dist(midway, CellPos(Grid(), 0, 0)), 0.2f);
  EXPECT_GT(Dist(midway, CellPos(Grid(), 0, 1)), 0.2f);

  p->MovableComponent()->Move(1, 1, 0.5f);
  EXPECT_EQ(p->X(), 1);
  EXPECT_EQ(p->Y(), 1);
  EXPECT_LT(Dist(p->Object().Position(), midway), 1e-4f);  // no jump
  // 40 frames are about 0.67 s, enough for the whole second glide.
  Step(40);
  EXPECT_LT(Dist(p->Object().Position(), CellPos(Grid(), 1, 1)), 1e-4f);
}

TEST_F(PiecesTest, NegativeTimesFinishWithinTheCall) {
  Grid().fillPouse = 100;
  Build(kStill);
  GamePiece* p = At(0, 0);
  const engine::Vec3 start = p->Object().Position();
  p->MovableComponent()->MoveBack(1, 0, -1);
  // Both legs ran inside the call, so the piece is back at its start.
  EXPECT_LT(Dist(p->Object().Position(), start), 1e-4f);
  p->MovableComponent()->Move(2, 2, -1);
  EXPECT_LT(Dist(p->Object().Position(), CellPos(Grid(), 2, 2)), 1e-4f);
  // A move of no length (a designer who left fillTime at 0) lands at once
  // instead of dividing by zero.
  p->MovableComponent()->Move(1, 1, 0);
  EXPECT_LT(Dist(p->Object().Position(), CellPos(Grid(), 1, 1)), 1e-4f);
}

TEST_F(PiecesTest, AThereAndBackGlideEndsWhereItBeganEvenOffCentre) {
  Grid().fillPouse = 100;
  Build(kStill);
  GamePiece* p = At(0, 0);
  // The offset shows that the way back leads to the drawn starting point and not to the centre of
  // the cell.
  const engine::Vec3 start = CellPos(Grid(), 0, 0) + engine::Vec3{0.2f, -0.1f, 0};
  p->Object().SetPosition(start);
  p->MovableComponent()->MoveBack(1, 0, 0.1f);
  // Six frames are 0.1 s, the length of the way out, so the piece is near the neighbour now.
  Step(6);
  EXPECT_LT(Dist(p->Object().Position(), CellPos(Grid(), 1, 0)), 0.2f);
  Step(8);  // two times 0.1 s plus at most two frames
  EXPECT_LT(Dist(p->Object().Position(), start), 1e-4f);
  // The trip there and back never takes the neighbour's cell.
  EXPECT_EQ(p->X(), 0);
}

TEST_F(PiecesTest, AColourWithoutImageChangesTheColourButNotTheImage) {
  Build(kStill);
  Match3::ColorPiece* c = At(0, 0)->ColorComponent();
  auto* sprite = At(0, 0)->Object().FindChild("piece")->GetBehaviour<engine::Sprite>();
  // A copy of the image is kept, to compare after the colour has changed.
  const engine::Image red = sprite->image;
  EXPECT_EQ(red.Path(), "images/piece_red.svg");
  c->SetColor(ColorType::Any);
  EXPECT_EQ(c->Color(), ColorType::Any);
  EXPECT_EQ(sprite->image, red);
  c->SetColor(ColorType::Blue);
  EXPECT_EQ(sprite->image.Path(), "images/piece_blue.svg");
}

TEST_F(PiecesTest, TheFirstImageOfAColourWinsAndDuplicatesCount) {
  Build("RB");
  const auto& sprites = At(0, 0)->ColorComponent()->colorSprites;
  engine::SceneObject* holder = engine::testing::CreateObject(Eng(), "holder");
  // The holder stays inactive while the piece is put together, so the colour list is filled before
  // activation sets the piece up.
  holder->SetActive(false);
  engine::SceneObject* o = engine::testing::CreateObject(Eng(), "p", holder);
  engine::SceneObject* child = engine::testing::CreateObject(Eng(), "piece", o);
  auto* sprite = child->AddBehaviour<engine::Sprite>();
  auto* colour = o->AddBehaviour<Match3::ColorPiece>();
  colour->colorSprites = {{ColorType::Red, sprites[2].sprite},
                          {ColorType::Red, sprites[3].sprite},
                          {ColorType::Green, sprites[4].sprite}};
  holder->SetActive(true);
  // The list has three entries for two colours; the repeated red is counted too.
  EXPECT_EQ(colour->NumColors(), 3);
  colour->SetColor(ColorType::Red);
  EXPECT_EQ(sprite->image.Path(), "images/piece_red.svg");
}

// Screen pixels of a world point with no camera: 16 units tall, centred.
engine::Vec2 Screen(engine::Vec2 world) { return {world.x * 60 + 270, 480 - world.y * 60}; }

TEST_F(PiecesTest, TouchesReachTheBoardThroughThePieces) {
  Grid().fillPouse = 100;
  Build("RGR/BRB");
  // Turns a cell into screen pixels, so that the touches go through the engine's pointer input and
  // not straight to the grid.
  auto at = [&](int x, int y) { return Screen(Grid().GetWorldPosition(x, y)); };
  using K = engine::PointerEvent::Kind;

  // From A over B onto C: C is entered, the release goes to A, no swap.
  Eng().Step({1.0f / 60,
              {{K::Down, at(0, 0)}, {K::Move, at(1, 0)}, {K::Move, at(2, 0)}, {K::Up, at(2, 0)}}});
  EXPECT_EQ(Grid().PressedPiece(), At(0, 0));
  EXPECT_EQ(Grid().EnteredPiece(), At(2, 0));
  EXPECT_EQ(LogCount("Down"), 1);
  EXPECT_EQ(LogCount("Up"), 1);
  EXPECT_EQ(LogCount("Swap"), 0);

  // A drag onto the neighbour below makes the red line: one move.
  Eng().Step({1.0f / 60, {{K::Down, at(1, 0)}, {K::Move, at(1, 1)}, {K::Up, at(1, 1)}}});
  EXPECT_EQ(LogCount("IsAdjacent"), 1);
  EXPECT_EQ(Rules().moves, 1);
  // The green piece of (1, 0) changes places with the red one of (1, 1), which makes row 0 three
  // reds.
  EXPECT_EQ(Rules().ClearedOf(Match3::PieceType::Normal), 3);
}

}  // namespace
}  // namespace board_test
