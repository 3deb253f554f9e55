/*
 * Checks where the map camera starts and how it follows a drag. Saved levels place the hedgehog,
 * loading Menu places the camera at its height within the map's range, and pointer events fed
 * frame by frame then move it. The expected heights come from converting pixels to world units, so
 * they depend on the screen size given to World.
 */
#include <vector>

#include "menus/camera_controller_menu.h"
#include "tests/menus/menu_fixture.h"

namespace menus_test {
namespace {

using Kind = engine::PointerEvent::Kind;

float CameraY(const World& w) { return w.At("Camera")->Position().y; }

// The test map's buttons stand at heights -5, 10, 40 and 50.
TEST(MapCamera, OpensAtTheHedgehogWithinTheMap) {
  struct Case {
    const char* what;
    engine::Vec2 screen;
    std::vector<const char*> open;
    // Equals 50 times the screen's width over its height: 540 / 960 = 0.5625 gives 28.125, and
    // 1080 / 1440 = 0.75 gives 37.5.
    float maxPosY;
    // The hedgehog's height held between 0 and maxPosY: -5 becomes 0, 10 stays, 50 becomes 28.125
    // on the tall screen and 40 becomes 37.5 on the squarer one.
    float height;
  };
  const Case cases[] = {
      {"hedgehog below the map's foot", {540, 960}, {}, 28.125f, 0},
      {"hedgehog inside the range", {540, 960}, {"Level02"}, 28.125f, 10},
      {"hedgehog above the range",
       {1080, 1920},
       {"Level02", "Level03", "Level04"},
       28.125f,
       28.125f},
      {"a squarer screen scrolls further", {1080, 1440}, {"Level02", "Level03"}, 37.5f, 37.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World w(engine::SystemLanguage::Other, c.screen);
    for (const char* level : c.open) w.Saved().UnlockLevel(level);
    ASSERT_TRUE(w.Load("Menu"));
    auto* camera = w.Get<Match3::CameraControllerMenu>("Camera");
    EXPECT_FLOAT_EQ(camera->maxPosY, c.maxPosY);
    EXPECT_FLOAT_EQ(CameraY(w), c.height);
    EXPECT_EQ(w.At("Camera")->Position().x, 0);
    EXPECT_EQ(camera->cam.Get(), w.Get<engine::Camera>("Camera"));
  }
}

// 540 x 960 pixels show 16 world units: 60 pixels a unit.
TEST(MapCamera, FollowsTheFinger) {
  World w;
  w.Saved().UnlockLevel("Level02");
  ASSERT_TRUE(w.Load("Menu"));
  ASSERT_FLOAT_EQ(CameraY(w), 10);
  for (int i = 0; i < 5; ++i) w.Frame();
  EXPECT_FLOAT_EQ(CameraY(w), 10) << "before the first press the camera stays";

  w.Pointer(Kind::Down, {270, 480});
  EXPECT_FLOAT_EQ(CameraY(w), 10);
  w.Pointer(Kind::Move, {270, 360});  // two units up: the map follows
  EXPECT_FLOAT_EQ(CameraY(w), 8);
  w.Frame();
  w.Frame();
  EXPECT_FLOAT_EQ(CameraY(w), 8) << "a finger held still keeps the map still";
  // The drag is measured from the press at 480, not from the last move: 600 - 480 = 120 pixels, or
  // 2 units, which puts the camera at 10 + 2 = 12.
  w.Pointer(Kind::Move, {270, 600});  // two units below where it began
  EXPECT_FLOAT_EQ(CameraY(w), 12);
  w.Pointer(Kind::Up, {270, 600});
  w.Frame();
  EXPECT_FLOAT_EQ(CameraY(w), 12);

  w.Tap(w.At("Camera"));  // a press lifted within its frame moves nothing
  EXPECT_FLOAT_EQ(CameraY(w), 12);
}

TEST(MapCamera, StopsAtBothEndsOfTheMap) {
  World w;
  w.Saved().UnlockLevel("Level02");
  ASSERT_TRUE(w.Load("Menu"));
  w.Pointer(Kind::Down, {270, 900});
  // 840 pixels are 14 units, which would take the camera from 10 to -4, so it has to be held at 0.
  w.Pointer(Kind::Move, {270, 60});
  EXPECT_FLOAT_EQ(CameraY(w), 0);
  w.Frame();
  EXPECT_FLOAT_EQ(CameraY(w), 0);
  w.Pointer(Kind::Up, {270, 60});

  World top;
  for (const char* level : {"Level02", "Level03", "Level04"}) top.Saved().UnlockLevel(level);
  ASSERT_TRUE(top.Load("Menu"));
  top.Pointer(Kind::Down, {270, 60});
  // The same 14 units the other way, from a camera that already starts at the upper limit.
  top.Pointer(Kind::Move, {270, 900});
  EXPECT_FLOAT_EQ(CameraY(top), 28.125f);
}

TEST(MapCamera, GlidesAtItsSpeedAndGoesOnAfterTheFingerLifts) {
  World w;
  w.Saved().UnlockLevel("Level02");
  ASSERT_TRUE(w.Load("Menu"));
  w.Get<Match3::CameraControllerMenu>("Camera")->speed = 6;  // a tenth of the way per 1/60 s
  w.Pointer(Kind::Down, {270, 480});
  w.Pointer(Kind::Move, {270, 360});
  // The target is 8, two units away, and a tenth of that is 0.2.
  EXPECT_NEAR(CameraY(w), 9.8f, 1e-4);
  w.Pointer(Kind::Up, {270, 360});
  // The release frame glides as well: a tenth of the remaining 1.8 is 0.18, and 9.8 - 0.18 = 9.62.
  EXPECT_NEAR(CameraY(w), 9.62f, 1e-4);
  for (int i = 0; i < 200; ++i) w.Frame();
  EXPECT_NEAR(CameraY(w), 8, 1e-3);
}

TEST(MapCamera, SpeedZeroKeepsTheCameraStill) {
  World w;
  w.Saved().UnlockLevel("Level02");
  ASSERT_TRUE(w.Load("Menu"));
  w.Get<Match3::CameraControllerMenu>("Camera")->speed = 0;
  w.Pointer(Kind::Down, {270, 480});
  w.Pointer(Kind::Move, {270, 100});
  w.Pointer(Kind::Up, {270, 100});
  EXPECT_FLOAT_EQ(CameraY(w), 10);
  // Read after the release, so tap must not be taken to mean that a finger is down.
  EXPECT_TRUE(w.Get<Match3::CameraControllerMenu>("Camera")->tap);
}

}  // namespace
}  // namespace menus_test
