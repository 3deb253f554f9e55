/*
 * Tests four small scene behaviours, each added by code to a new object in the nearly unrelated
 * scene "Other" instead of being loaded with it. Fields are set before the first step, since that
 * step runs the behaviour's start. The results are read from the object, the log or the boxes
 * drawn as layout aids.
 */
#include "engine/testing.h"
#include "story/animation_marker.h"
#include "story/back_ground.h"
#include "story/grid_manager.h"
#include "story/off_scrypt.h"
#include "tests/story/story_fixture.h"

namespace {

class SceneBehavioursTest : public StoryTest {};

TEST_F(SceneBehavioursTest, OffHidesItsObjectEvenWhenAlreadyHidden) {
  Open("Other");
  for (bool startShown : {true, false}) {
    engine::SceneObject* o = engine::testing::CreateObject(*engine, "Sign");
    auto* off = o->AddBehaviour<Match3::OffScrypt>();
    o->SetActive(startShown);
    // Without this, the line logged in the first pass would satisfy the check in the second.
    engine->GetLog().Clear();
    off->off();
    EXPECT_FALSE(o->ActiveFlag());
    EXPECT_TRUE(Logged("isActiveFalse"));
  }
}

TEST_F(SceneBehavioursTest, BackGroundMeasuresThePortraitScreenAndTakesUnitScale) {
  Open("Other", "", {1080, 1920});
  engine::SceneObject* o = engine::testing::CreateObject(*engine, "Back");
  o->SetLocalScale({2, 3, 4});
  auto* back = o->AddBehaviour<Match3::BackGround>();
  engine->Step(kDt);
  EXPECT_FLOAT_EQ(back->ScreenSizeX, 1080);
  EXPECT_FLOAT_EQ(back->ScreenSizeY, 1920);
  // The coefficient is height over width, about 1.78 on this portrait screen.
  EXPECT_FLOAT_EQ(back->SizeCoefficientY, 1920.0f / 1080.0f);
  EXPECT_EQ(o->LocalScale(), (engine::Vec3{1, 1, 1}));
}

TEST_F(SceneBehavioursTest, AnimationMarkerStepsOnceWithTheDefaultFactor) {
  struct Case {
    Match3::AxisType axis;
    float targetX;
  };
  for (const Case& c : {Case{Match3::AxisType::X, -2}, Case{Match3::AxisType::Y, 0}}) {
    // Opening again gives each case a new engine, so the routine count below covers this marker
    // alone.
    Open("Other");
    engine::SceneObject* o = engine::testing::CreateObject(*engine, "Marker");
    o->SetPosition({1, 2, 0});
    auto* marker = o->AddBehaviour<Match3::AnimationMarker>();
    marker->step = 2;
    marker->speed = 1;
    marker->setAxis = c.axis;
    // A step of zero seconds runs the start, so the position and target can be read before the
    // marker has moved.
    engine->Step(0);
    EXPECT_EQ(marker->CurrentPos(), (engine::Vec3{1, 2, 0}));
    EXPECT_FLOAT_EQ(marker->Target().x, c.targetX);
    // Seven frames stop one short of a full second. The eighth completes it and takes the value
    // from 0.05 to 0.1.
    Run(0.875f);
    EXPECT_FLOAT_EQ(marker->PrivateInt(), 0.05f);
    Run(0.125f);
    EXPECT_FLOAT_EQ(marker->PrivateInt(), 0.1f);
    EXPECT_EQ(engine::testing::RoutineCount(*engine), 0u);  // below 1: the first step ends
  }
}

TEST_F(SceneBehavioursTest, GridManagerDrawsOneBlackBoxPerCellAsALayoutAidOnly) {
  Open("Other");
  auto* grid = engine::testing::CreateObject(*engine, "Layout")->AddBehaviour<GridManager>();
  engine->Step(kDt);
  engine::LayoutAidDraw draw;
  engine->DrawLayoutAids(draw);
  // Five columns of five rows. Box n stands at x = n / 5 and z = n % 5, so box 7 is at {1, 0, 2}.
  ASSERT_EQ(draw.boxes.size(), 25u);
  EXPECT_EQ(draw.boxes.front().center, (engine::Vec3{0, 0, 0}));
  EXPECT_EQ(draw.boxes[1].center, (engine::Vec3{0, 0, 1}));  // rows inside columns
  EXPECT_EQ(draw.boxes.back().center, (engine::Vec3{4, 0, 4}));
  for (const auto& box : draw.boxes) {
    EXPECT_EQ(box.size, (engine::Vec3{1, 0.1f, 1}));
    EXPECT_EQ(box.color, (engine::Color{0, 0, 0, 1}));
  }

  // The field is read when drawing, so the change takes effect without another step.
  grid->rows = 0;
  engine::LayoutAidDraw none;
  engine->DrawLayoutAids(none);
  EXPECT_TRUE(none.boxes.empty());
}

}  // namespace
