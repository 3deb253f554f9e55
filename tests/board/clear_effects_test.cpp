#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/components.h"
#include "engine/scene_object.h"
#include "tests/board/board_fixture.h"

namespace board_test {
namespace {

class ClearEffectsTest : public BoardTest {
protected:
  // The board scene borrows the game's effects; a test can leave them out.
  void WithoutEffects() {
    Grid().scoreFloatPrefab = {};
    Grid().cascadeCalloutPrefab = {};
  }
  std::vector<engine::SceneObject*> Floats() {
    std::vector<engine::SceneObject*> found;
    for (engine::SceneObject* o : Eng().Roots())
      if (o->Name() == "ScoreFloat" && !o->IsDestroyed()) found.push_back(o);
    return found;
  }
};

TEST_F(ClearEffectsTest, ALineFloatsItsPointsOnceFromItsMiddle) {
  Build("RGB/GRB/RBG");
  Settle();
  Drag(0, 1, 1, 1);  // the red column 0 clears: three pieces of 10 points
  EXPECT_TRUE(Floats().empty()) << "shown a frame after the clear, all of it at once";
  Step();
  const std::vector<engine::SceneObject*> floats = Floats();
  ASSERT_EQ(floats.size(), 1u);
  const engine::Vec2 middle = Grid().GetWorldPosition(0, 1);
  EXPECT_NEAR(floats[0]->Position().x, middle.x, 1e-4f);
  EXPECT_NEAR(floats[0]->Position().y, middle.y, 1e-4f);
  EXPECT_EQ(floats[0]->FindChild("points")->GetBehaviour<engine::TextLabel>()->text, "+30");
  EXPECT_EQ(Grid().CascadeSteps(), 1);
  StepSeconds(1);
  EXPECT_TRUE(Floats().empty()) << "a float lasts well under a second";
}

TEST_F(ClearEffectsTest, ACascadeOfThreeStepsIsCalledOut) {
  // Yellow lines up in column 0; the greens fall onto a green, then the reds
  // onto a red: three steps from one move.
  Build("RB/RP/GB/GP/YK/YP/BY/GK/RB");
  Settle();
  Drag(0, 6, 1, 6);
  engine::SceneObject* callout = nullptr;
  for (int frame = 0; frame < 600 && !callout; ++frame) {
    Step();
    for (engine::SceneObject* o : Eng().Roots())
      if (o->Name() == "CascadeCallout" && !o->IsDestroyed()) callout = o;
  }
  ASSERT_NE(callout, nullptr);
  EXPECT_GE(Grid().CascadeSteps(), 3);
  EXPECT_EQ(callout->FindChild("steps")->GetBehaviour<engine::TextLabel>()->text,
            "\u00d7" + std::to_string(Grid().CascadeSteps()));
  Settle();
  EXPECT_TRUE(BoardIsWhole(Grid()));
}

TEST_F(ClearEffectsTest, ABoardWithoutTheTemplatesShowsNothing) {
  WithoutEffects();
  Build("RGB/GRB/RBG");
  Settle();
  Drag(0, 1, 1, 1);
  Step();
  EXPECT_TRUE(Floats().empty());
  EXPECT_EQ(Rules().moves, 1);
}

}  // namespace
}  // namespace board_test
