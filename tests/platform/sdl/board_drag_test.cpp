#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "board/color_piece.h"
#include "board/game_grid.h"
#include "platform/sdl/pointer_input.h"
#include "tests/platform/sdl/desktop_fixture.h"

namespace {

using Match3::GameGrid;
using Match3::GamePiece;

// Frames of the level, with SDL events pushed onto SDL's own queue and read
// back through the desktop pointer input, as the window loop does.
struct LevelPlay {
  std::unique_ptr<engine::Engine> engine = sdl_test::LoadScene("Level01", true);
  sdl::ViewLayout layout = sdl::FitView({540, 960}, {540, 960}, {540, 960});
  sdl::PointerInput pointer;

  void Frame() {
    engine::FrameInput input;
    SDL_Event e;
    while (SDL_PollEvent(&e)) pointer.Handle(e, layout, {540, 960}, &input.pointer);
    engine->Step(input);
  }
  void PushMouse(Uint32 type, const GamePiece* over) {
    const SDL_Point p = sdl_test::ViewPixel(*engine, over->Object().Position());
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = p.x;
      e.motion.y = p.y;
      e.motion.state = SDL_BUTTON_LMASK;
    } else {
      e.button.x = p.x;
      e.button.y = p.y;
      e.button.button = SDL_BUTTON_LEFT;
    }
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
};

// The colour at a cell once the pieces at a and b have changed places; -1
// for a cell without a coloured piece.
int ColourAfterSwap(GameGrid& grid, int x, int y, SDL_Point a, SDL_Point b) {
  if (x == a.x && y == a.y)
    x = b.x, y = b.y;
  else if (x == b.x && y == b.y)
    x = a.x, y = a.y;
  GamePiece* p = grid.PieceAt(x, y);
  return p && p->IsColored() ? static_cast<int>(p->ColorComponent()->Color()) : -1;
}

bool LinesUp(GameGrid& grid, SDL_Point at, SDL_Point a, SDL_Point b) {
  const int colour = ColourAfterSwap(grid, at.x, at.y, a, b);
  if (colour < 0) return false;
  for (SDL_Point d : {SDL_Point{1, 0}, SDL_Point{0, 1}}) {
    int run = 1;
    for (int k = 1; ColourAfterSwap(grid, at.x + d.x * k, at.y + d.y * k, a, b) == colour; ++k)
      ++run;
    for (int k = 1; ColourAfterSwap(grid, at.x - d.x * k, at.y - d.y * k, a, b) == colour; ++k)
      ++run;
    if (run >= 3) return true;
  }
  return false;
}

// Two side-by-side neighbours whose swap lines up three of one colour.
bool FindGoodSwap(GameGrid& grid, GamePiece** a, GamePiece** b) {
  for (int x = 0; x + 1 < grid.xDim; ++x)
    for (int y = 0; y < grid.yDim; ++y) {
      GamePiece* p = grid.PieceAt(x, y);
      GamePiece* q = grid.PieceAt(x + 1, y);
      if (!p || !q || !p->IsMovable() || !q->IsMovable()) continue;
      const SDL_Point pa{x, y}, pb{x + 1, y};
      if (LinesUp(grid, pa, pa, pb) || LinesUp(grid, pb, pa, pb)) {
        *a = p;
        *b = q;
        return true;
      }
    }
  return false;
}

TEST(BoardDrag, DraggingAPieceOntoItsNeighbourSwapsThem) {
  if (!sdl_test::GameHasScene("Level01")) GTEST_SKIP() << "no Level01 yet";
  LevelPlay play;
  ASSERT_TRUE(play.engine);
  GameGrid* grid = play.engine->Find("GameGrid")->GetBehaviour<GameGrid>();
  ASSERT_TRUE(grid);
  for (int i = 0; i < 600 && grid->IsFilling(); ++i) play.Frame();
  GamePiece *a = nullptr, *b = nullptr;
  ASSERT_TRUE(FindGoodSwap(*grid, &a, &b));
  const int ax = a->X(), ay = a->Y();
  engine::Ref<GamePiece> first = a;

  play.PushMouse(SDL_MOUSEBUTTONDOWN, a);
  play.Frame();
  play.PushMouse(SDL_MOUSEMOTION, b);
  play.Frame();
  EXPECT_EQ(grid->PressedPiece(), a);
  EXPECT_EQ(grid->EnteredPiece(), b);
  play.PushMouse(SDL_MOUSEBUTTONUP, b);
  play.Frame();
  // The board took the swap: the first piece left its cell for its neighbour's.
  EXPECT_NE(grid->PieceAt(ax, ay), first.Get());
  EXPECT_TRUE(!first || first->X() == ax + 1);
}

}  // namespace
