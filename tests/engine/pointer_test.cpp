/*
 * Drives an engine with one pointer event per frame and checks who is told of it. Objects log
 * their enters, presses and releases in the shared Events() list, while button clicks are counted
 * by a Probe on another object. The fixture loads the Pointer scene anew for each test, and At()
 * turns a world point into a screen point through the active camera before it steps the engine.
 * The last test checks that conversion and the hit test themselves.
 */
#include <gtest/gtest.h>

#include "tests/engine/engine_fixture.h"

namespace engine_test {
namespace {

using Strings = std::vector<std::string>;
using Kind = engine::PointerEvent::Kind;

class PointerTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine_ = MakeEngine();
    ASSERT_TRUE(engine_->LoadSceneNow(engine_->SceneIndex("Pointer")));
    // The list does not belong to the engine, so it is emptied after the load to leave just what
    // the touches cause.
    Events().clear();
  }
  // One frame carrying one pointer event at a world point.
  void At(Kind kind, engine::Vec3 world) {
    engine::FrameInput in;
    // Needs an active camera: once the scene's camera is switched off, ActiveCamera() is null.
    in.pointer.push_back({kind, engine_->ActiveCamera()->WorldToScreen(world)});
    engine_->Step(in);
  }
  int Clicks() { return engine_->Find("Counter")->GetBehaviour<Probe>()->hits; }

  std::unique_ptr<engine::Engine> engine_;
  const engine::Vec3 left_{-2, 0}, right_{2, 0}, button_{0, -4}, nowhere_{0, 4};
};

TEST_F(PointerTest, ReleaseGoesToWhereThePressBeganAndEnterAlsoWhileHeld) {
  At(Kind::Down, left_);
  EXPECT_TRUE(engine_->PointerWentDown());
  EXPECT_TRUE(engine_->PointerHeld());
  At(Kind::Move, {-2.3f, 0.2f});  // still on Left: no second enter
  At(Kind::Move, right_);
  EXPECT_FALSE(engine_->PointerWentDown());
  At(Kind::Up, right_);
  EXPECT_FALSE(engine_->PointerHeld());
  // The release over Right is told to Left, where the press began; Right hears of the enter alone.
  EXPECT_EQ(Events(), Strings({"Left.Enter", "Left.Down", "Right.Enter", "Left.Up"}));

  // Without a press, moving over objects still enters them; a release then
  // reaches nobody.
  Events().clear();
  At(Kind::Move, left_);
  At(Kind::Move, nowhere_);
  At(Kind::Move, right_);
  At(Kind::Up, right_);
  EXPECT_EQ(Events(), Strings({"Left.Enter", "Right.Enter"}));
}

TEST_F(PointerTest, HiddenObjectsTakeNoTouches) {
  engine_->Find("Left")->SetActive(false);
  Events().clear();
  At(Kind::Down, left_);
  At(Kind::Up, left_);
  EXPECT_TRUE(Events().empty());
}

TEST_F(PointerTest, AButtonClicksOnlyWhenReleasedOverItWhileUsable) {
  struct Case {
    const char* name;
    std::vector<std::pair<Kind, engine::Vec3>> touches;
    bool usable;
    int clicks;
  };
  // The edge point lies 0.9 to the right of b and 0.4 below it.
  const engine::Vec3 b = button_, n = nowhere_, edge{0.9f, -4.4f};
  const Case cases[] = {
      {"press and release on it", {{Kind::Down, b}, {Kind::Up, b}}, true, 1},
      {"released near its edge", {{Kind::Down, b}, {Kind::Up, edge}}, true, 1},
      {"released elsewhere", {{Kind::Down, b}, {Kind::Move, n}, {Kind::Up, n}}, true, 0},
      {"left and came back",
       {{Kind::Down, b}, {Kind::Move, n}, {Kind::Move, b}, {Kind::Up, b}},
       true,
       1},
      {"press began elsewhere", {{Kind::Down, n}, {Kind::Move, b}, {Kind::Up, b}}, true, 0},
      {"not usable", {{Kind::Down, b}, {Kind::Up, b}}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new engine and scene for each case, so that the hit count does not carry over from the
    // case before.
    SetUp();
    engine_->Find("Button")->GetBehaviour<engine::PressableButton>()->usable = c.usable;
    for (auto& [kind, where] : c.touches) At(kind, where);
    EXPECT_EQ(Clicks(), c.clicks);
  }
}

TEST_F(PointerTest, ScreenAndWorldPointsConvertBothWays) {
  engine::Camera* cam = engine_->ActiveCamera();
  ASSERT_NE(cam, nullptr);
  // 960 pixels tall for 16 world units: 60 pixels a unit, centred.
  const engine::Vec2 s = cam->WorldToScreen({1, 2, 0});
  EXPECT_FLOAT_EQ(s.x, 270 + 60);
  EXPECT_FLOAT_EQ(s.y, 480 - 120);
  const engine::Vec3 w = engine_->ScreenToWorld(s);
  EXPECT_FLOAT_EQ(w.x, 1);
  EXPECT_FLOAT_EQ(w.y, 2);
  // This point is 0.4 from right_ and hits; going 0.4 up as well makes the distance about 0.57,
  // which misses.
  EXPECT_EQ(engine_->HitTest({2.4f, 0, 0}), engine_->Find("Right"));
  EXPECT_EQ(engine_->HitTest({2.4f, 0.4f, 0}), nullptr);  // outside Right's circle

  // Without a camera the view is 16 units tall around the origin, both ways.
  engine_->Find("Camera")->SetActive(false);
  ASSERT_EQ(engine_->ActiveCamera(), nullptr);
  const engine::Vec3 back = engine_->ScreenToWorld(engine_->WorldToScreen({-3, 5, 0}));
  EXPECT_FLOAT_EQ(back.x, -3);
  EXPECT_FLOAT_EQ(back.y, 5);
}

}  // namespace
}  // namespace engine_test
