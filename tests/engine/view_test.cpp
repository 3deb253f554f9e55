#include <gtest/gtest.h>

#include "engine/components.h"
#include "engine/text_extent.h"
#include "tests/engine/engine_fixture.h"

namespace engine_test {
namespace {

// The camera keeps the width a scene was laid out for (9:16) on a narrower
// screen, shows a world unit at least 40 px large on a short one, keeping the
// bottom of its view there, and a view anchor keeps to its corner.
TEST(View, TheCameraFitsTheScreensShapeAndAnchorsFollowItsCorners) {
  struct Case {
    engine::Vec2 screen;
    float halfHeight, centerY;
    engine::Vec3 corner;
  };
  const Case cases[] = {
      {{540, 960}, 8, 0, {3.5f, 7, 0}},                   // the shape laid out for
      {{390, 844}, 9.7385f, 0, {3.5f, 8.7385f, 0}},       // taller: more above and below
      {{844, 390}, 4.875f, -3.125f, {9.5508f, 0.75f, 0}}  // short: zoomed, bottom kept
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y));
    auto engine = MakeEngine();
    engine->SetScreenSize(c.screen);
    ASSERT_TRUE(engine->LoadSceneNow(engine->SceneIndex("View")));
    engine->Step(1.0f / 60);
    const engine::Camera& camera = *engine->ActiveCamera();
    EXPECT_NEAR(camera.ViewHalfHeight(), c.halfHeight, 1e-3f);
    EXPECT_NEAR(camera.ViewCenter().y, c.centerY, 1e-3f);
    const engine::Vec2 middle = camera.WorldToScreen(camera.ViewCenter());
    EXPECT_NEAR(middle.x, c.screen.x / 2, 1e-2f);
    EXPECT_NEAR(middle.y, c.screen.y / 2, 1e-2f);
    const engine::Vec3 at = engine->Find("Corner")->Position();
    EXPECT_NEAR(at.x, c.corner.x, 1e-3f);
    EXPECT_NEAR(at.y, c.corner.y, 1e-3f);
  }
}

// Widths from the fonts' letters: digits alike, a wide letter wider than a
// narrow one, Hangul near a square; lines broken at spaces within the width.
TEST(View, TextsAreMeasuredByTheirLettersAndBrokenAtSpaces) {
  EXPECT_NEAR(engine::MeasureText("0000", 0).width, engine::MeasureText("1234", 0).width, 1e-4f);
  EXPECT_GT(engine::MeasureText("mmmm", 0).width, 3 * engine::MeasureText("iiii", 0).width);
  EXPECT_NEAR(engine::MeasureText("\xEB\xA0\x88\xEB\xB2\xA8", 0).width, 1.84f, 1e-3f);  // 레벨
  const engine::TextExtent one = engine::MeasureText("one two three", 0);
  EXPECT_EQ(one.lines, 1);
  const engine::TextExtent wrapped = engine::MeasureText("one two three", 5);
  EXPECT_EQ(wrapped.lines, 2);
  EXPECT_LE(wrapped.width, 5);
  EXPECT_NEAR(wrapped.height, 2 * one.height, 1e-4f);
  // A word longer than the width keeps its line to itself.
  EXPECT_EQ(engine::MeasureText("a unbreakableword b", 2).lines, 3);
}

}  // namespace
}  // namespace engine_test
