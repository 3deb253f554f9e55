#include "story/eye_close_anim.h"

#include "tests/story/story_fixture.h"

namespace {

class EyeCloseAnimTest : public StoryTest {
protected:
  void SetUp() override { Open("Eyes"); }
  std::string State(const std::string& path) const {
    return Get<engine::Animator>(path)->CurrentState();
  }
  // Game times at which the eye started a blink within `seconds`.
  std::vector<double> BlinkStarts(float seconds) {
    std::vector<double> starts;
    std::string last = State("Eye");
    for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
      engine->Step(kStep);
      const std::string now = State("Eye");
      if (now == "ClosedEye1" && last != now) starts.push_back(engine->GameTime());
      EXPECT_EQ(State("Eye2"), now);  // both parts blink together
      last = now;
    }
    return starts;
  }
  static constexpr float kStep = 0.5f;
};

TEST_F(EyeCloseAnimTest, BlinksAfterEachWaitOfExactlyTheEqualDelays) {
  EXPECT_EQ(State("Eye"), "ClosedEyeState");
  EXPECT_EQ(State("Eye2"), "ClosedEyeState");
  // The blink clip ends one frame after it starts; its end event starts the
  // next 5-second wait.
  EXPECT_EQ(BlinkStarts(17), (std::vector<double>{5.0, 10.5, 16.0}));
  EXPECT_FLOAT_EQ(Get<Match3::EyeCloseAnim>("Eye")->TimeDelay(), 5);
}

TEST_F(EyeCloseAnimTest, HiddenEyeStopsWaitingAndStartsAgainFromRest) {
  Run(4, kStep);
  Obj("Eye")->SetActive(false);
  Run(4, kStep);
  Obj("Eye")->SetActive(true);
  EXPECT_EQ(BlinkStarts(6), (std::vector<double>{13.0}));
}

TEST_F(EyeCloseAnimTest, BlinkingOffNeverTouchesTheAnimations) {
  Run(30, kStep);
  EXPECT_EQ(State("LazyEye"), "");
  EXPECT_EQ(Get<engine::Animator>("LazyEye")->PlayCount(), 0);
}

}  // namespace
