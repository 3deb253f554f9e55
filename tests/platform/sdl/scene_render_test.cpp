#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "tests/platform/sdl/desktop_fixture.h"

// The game's own map and first level, drawn by the real renderer, checked
// against what their scenes hold: a thing is drawn where it stands when
// hiding it changes those pixels and no others.
namespace {

using sdl_test::Picture;

struct Box {
  int x0, y0, x1, y1;
  bool Holds(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

// Pixels that differ between two drawings, inside and outside a box.
void Differences(Picture& a, Picture& b, const Box& box, int* inside, int* outside) {
  *inside = *outside = 0;
  for (int y = 0; y < 960; ++y)
    for (int x = 0; x < 540; ++x)
      if (!sdl_test::Near(a.At(x, y), b.At(x, y), 2)) ++(box.Holds(x, y) ? *inside : *outside);
}

void Walk(engine::SceneObject* o, const std::function<void(engine::SceneObject*)>& visit) {
  if (!o->IsShown()) return;
  visit(o);
  for (engine::SceneObject* c : o->Children()) Walk(c, visit);
}

// The visible label with the longest text.
engine::TextLabel* LongestLabel(engine::Engine& e) {
  engine::TextLabel* best = nullptr;
  for (engine::SceneObject* root : e.Roots())
    Walk(root, [&](engine::SceneObject* o) {
      auto* t = o->GetBehaviour<engine::TextLabel>();
      if (t && t->visible && t->color.a > 0.5f && (!best || t->text.size() > best->text.size()))
        best = t;
    });
  return best;
}

int DistinctColours(Picture& p) {
  std::set<Uint32> seen;
  for (int y = 0; y < 960; y += 4)
    for (int x = 0; x < 540; x += 4) {
      const SDL_Color c = p.At(x, y);
      seen.insert((Uint32{c.r} << 16) | (Uint32{c.g} << 8) | c.b);
    }
  return static_cast<int>(seen.size());
}

void ExpectLabelDrawnWhereItStands(engine::Engine& e) {
  engine::TextLabel* label = LongestLabel(e);
  ASSERT_TRUE(label);
  auto with = sdl_test::Draw(e);
  label->visible = false;
  auto without = sdl_test::Draw(e);
  label->visible = true;
  const SDL_Point at = sdl_test::ViewPixel(e, label->Object().Position());
  const float ppu = 960 / (2 * e.ActiveCamera()->halfHeight);
  const int high = static_cast<int>(label->size * ppu);
  const int wide = static_cast<int>(label->size * ppu * static_cast<float>(label->text.size()));
  const Box box{at.x - wide, at.y - high * 2, at.x + wide, at.y + high * 2};
  int inside = 0, outside = 0;
  Differences(with, without, box, &inside, &outside);
  EXPECT_GT(inside, high * 2) << "'" << label->text << "' not drawn at " << at.x << "," << at.y;
  EXPECT_EQ(outside, 0) << "'" << label->text << "'";
}

TEST(GameScenes, TheMapIsDrawnWithItsLabels) {
  if (!sdl_test::GameHasScene("Menu")) GTEST_SKIP() << "no map yet";
  auto e = sdl_test::LoadScene("Menu", true);
  ASSERT_TRUE(e);
  for (int i = 0; i < 60; ++i) e->Step(1.0f / 60);
  auto pic = sdl_test::Draw(*e);
  EXPECT_GT(DistinctColours(pic), 200);
  ExpectLabelDrawnWhereItStands(*e);
}

TEST(GameScenes, TheLevelShowsItsBoardWhereTheBoardIs) {
  if (!sdl_test::GameHasScene("Level01")) GTEST_SKIP() << "no Level01 yet";
  auto e = sdl_test::LoadScene("Level01", true);
  ASSERT_TRUE(e);
  for (int i = 0; i < 180; ++i) e->Step(1.0f / 60);  // the board has filled
  engine::SceneObject* board = e->Find("GameGrid");
  ASSERT_TRUE(board);
  // The board's extent: its touchable pieces, half a cell around their centres.
  Box box{540, 960, 0, 0};
  int pieces = 0;
  Walk(board, [&](engine::SceneObject* o) {
    if (!o->GetBehaviour<engine::TouchArea>()) return;
    const SDL_Point p = sdl_test::ViewPixel(*e, o->Position());
    box = {std::min(box.x0, p.x), std::min(box.y0, p.y), std::max(box.x1, p.x),
           std::max(box.y1, p.y)};
    ++pieces;
  });
  ASSERT_GT(pieces, 8);
  const int cells = static_cast<int>(std::lround(std::sqrt(pieces)));
  const int half = (box.x1 - box.x0) / std::max(1, (cells - 1) * 2);
  box = {box.x0 - half, box.y0 - half, box.x1 + half, box.y1 + half};

  auto with = sdl_test::Draw(*e);
  EXPECT_GT(DistinctColours(with), 200);
  board->SetActive(false);
  auto without = sdl_test::Draw(*e);
  board->SetActive(true);
  int inside = 0, outside = 0;
  // The frame of bricks around the board takes one more cell on every side.
  const int frame = half * 5 / 2;
  const Box framed{box.x0 - frame, box.y0 - frame, box.x1 + frame, box.y1 + frame};
  Differences(with, without, framed, &inside, &outside);
  const int area = (box.x1 - box.x0) * (box.y1 - box.y0);
  EXPECT_GT(inside, area * 3 / 4);
  EXPECT_EQ(outside, 0);
  ExpectLabelDrawnWhereItStands(*e);
}

}  // namespace
