#include "platform/sdl/draw_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/sdl/desktop_fixture.h"

namespace {

using desktop::DrawItem;

std::vector<DrawItem> Items(engine::Engine& e) {
  std::vector<DrawItem> items;
  desktop::CollectDrawItems(e, &items);
  return items;
}

std::vector<const DrawItem*> Of(const std::vector<DrawItem>& items, const std::string& name) {
  std::vector<const DrawItem*> found;
  for (const DrawItem& d : items)
    if (d.object->Name() == name) found.push_back(&d);
  return found;
}

int IndexOf(const std::vector<DrawItem>& items, const std::string& name) {
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].object->Name() == name) return static_cast<int>(i);
  return -1;
}

TEST(DrawList, SortOrderThenSceneOrderAndOnlyWhatIsShown) {
  auto e = sdl_test::LoadScene("Looks");
  const auto items = Items(*e);
  // "Cover" comes first in the scene but has the higher sort order.
  EXPECT_LT(IndexOf(items, "Square"), IndexOf(items, "Cover"));
  EXPECT_LT(IndexOf(items, "Square"), IndexOf(items, "Later"));
  EXPECT_EQ(IndexOf(items, "Off"), -1);
  EXPECT_EQ(IndexOf(items, "Hidden"), -1);
  // Texts keep their own default order above pictures.
  EXPECT_EQ(items.back().kind, DrawItem::Kind::Text);
}

TEST(DrawList, ButtonsShowUnusableAndPressedLooks) {
  auto e = sdl_test::LoadScene("Looks");
  EXPECT_TRUE(Of(Items(*e), "Closed")[0]->grey);
  EXPECT_FALSE(Of(Items(*e), "Push")[0]->grey);
  // Pressed and still over the button: darker. Slid off it: normal again.
  const engine::Vec2 on = e->ActiveCamera()->WorldToScreen({2.5f, 2});
  engine::FrameInput press;
  press.pointer = {{engine::PointerEvent::Kind::Down, on}};
  e->Step(press);
  EXPECT_LT(Of(Items(*e), "Push")[0]->color.r, 0.9f);
  engine::FrameInput away;
  away.pointer = {{engine::PointerEvent::Kind::Move, {on.x, on.y + 300}}};
  e->Step(away);
  EXPECT_FLOAT_EQ(Of(Items(*e), "Push")[0]->color.r, 1);
}

TEST(DrawList, AnimatorMovesTurnsFadesAndSwapsTheFrameOfItsObjectAndChildren) {
  auto e = sdl_test::LoadScene("Looks");
  for (int i = 0; i < 30; ++i) e->Step(1.0f / 60);  // half of the one-second clip
  const auto items = Items(*e);
  const DrawItem& grower = *Of(items, "Grower")[0];
  EXPECT_NEAR(grower.size.x, 2, 0.05);
  EXPECT_NEAR(grower.rotation, 45, 1);
  EXPECT_NEAR(grower.color.a, 0.5, 0.02);
  EXPECT_NEAR(grower.center.y, -1, 0.05);
  EXPECT_EQ(grower.image->path, "images/dot.svg");
  // The child sits one unit to the right of the scaled, turned parent.
  const DrawItem& kid = *Of(items, "Kid")[0];
  EXPECT_NEAR(kid.size.x, 1, 0.05);
  EXPECT_NEAR(kid.center.x, 1.414, 0.05);
  EXPECT_NEAR(kid.center.y, 0.414, 0.05);
  EXPECT_NEAR(kid.color.a, 0.5, 0.02);
  EXPECT_EQ(kid.image->path, "images/square.svg");

  // Switched off, the animation leaves the object as the scene set it.
  e->FindByPath("Grower")->GetBehaviour<engine::Animator>()->enabled = false;
  const DrawItem& still = *Of(Items(*e), "Grower")[0];
  EXPECT_FLOAT_EQ(still.size.x, 1);
  EXPECT_EQ(still.image->path, "images/square.svg");
}

TEST(DrawList, ParticlesFlyOutAndFadeOverTheirLifetime) {
  auto e = sdl_test::LoadScene("Looks");
  for (int i = 0; i < 30; ++i) e->Step(1.0f / 60);
  const auto sparks = Of(Items(*e), "Burst");
  ASSERT_EQ(sparks.size(), 4u);
  for (const DrawItem* s : sparks) {
    const float dx = s->center.x + 3, dy = s->center.y + 1;
    EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), 1, 0.3);  // speed 2 for half a second
    EXPECT_NEAR(s->color.a, 0.5, 0.05);
  }
  for (int i = 0; i < 40; ++i) e->Step(1.0f / 60);
  EXPECT_TRUE(Of(Items(*e), "Burst").empty());
}

}  // namespace
