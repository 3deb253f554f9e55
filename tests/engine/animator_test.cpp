/*
 * Checks how an Animator keeps time, using an object that carries both an Animator and a Probe.
 * Frames are a fixed 1/60 s, so state times follow from frame counts, and the clip's end event is
 * seen as a hit on the probe. The number of live routines, compared with a baseline taken at rest,
 * tells whether a clip still has a runner.
 */
#include <gtest/gtest.h>

#include "engine/components.h"
#include "engine/scene_object.h"
#include "engine/testing.h"
#include "tests/engine/engine_fixture.h"

namespace engine_test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class AnimatorTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine_ = MakeEngine();
    ASSERT_TRUE(engine_->LoadSceneNow(engine_->SceneIndex("Animated")));
    nodder_ = engine_->Find("Nodder");
    animator_ = nodder_->GetBehaviour<engine::Animator>();
    probe_ = nodder_->GetBehaviour<Probe>();
    // One frame passes before the baseline is taken, so the later counts are compared with a scene
    // that is already running.
    engine_->Step(kFrame);
    idleRoutines_ = engine::testing::RoutineCount(*engine_);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Step(kFrame);
  }

  std::unique_ptr<engine::Engine> engine_;
  engine::SceneObject* nodder_ = nullptr;
  engine::Animator* animator_ = nullptr;
  Probe* probe_ = nullptr;
  size_t idleRoutines_ = 0;
};

TEST_F(AnimatorTest, APlayedClipRunsItsLengthFiresItsEndOnceAndThenRests) {
  animator_->Play("Nod");
  EXPECT_EQ(engine::testing::RoutineCount(*engine_), idleRoutines_ + 1);
  // 15 frames are 0.25 s, before the clip's end; the 16 after them bring it to 31 frames, past the
  // end.
  Frames(15);
  EXPECT_NEAR(animator_->StateTime(), 0.25f, 1e-4f);
  EXPECT_EQ(probe_->hits, 0);
  Frames(16);
  EXPECT_EQ(probe_->hits, 1);
  // At rest on its last frame, with nothing left running for it.
  EXPECT_EQ(engine::testing::RoutineCount(*engine_), idleRoutines_);
  Frames(60);
  EXPECT_EQ(probe_->hits, 1);
  EXPECT_EQ(animator_->CurrentState(), "Nod");
}

TEST_F(AnimatorTest, PlayingAgainRestartsWithoutASecondRunner) {
  animator_->Play("Nod");
  Frames(10);
  animator_->Play("Nod");
  EXPECT_EQ(animator_->StateTime(), 0);
  EXPECT_EQ(engine::testing::RoutineCount(*engine_), idleRoutines_ + 1);
  // The 10 frames played before the restart don't count, so the clip needs its full run again, and
  // the dropped play must not add a second hit.
  Frames(31);
  EXPECT_EQ(probe_->hits, 1);
}

TEST_F(AnimatorTest, HiddenItWaitsAndShownAgainItGoesOn) {
  animator_->Play("Nod");
  Frames(6);
  nodder_->SetActive(false);
  Frames(60);
  // Only the 6 frames before hiding count, 6/60 = 0.1 s; the 60 hidden frames add nothing.
  EXPECT_NEAR(animator_->StateTime(), 0.1f, 1e-4f);
  nodder_->SetActive(true);
  Frames(30);
  EXPECT_EQ(probe_->hits, 1);
}

TEST_F(AnimatorTest, ALoopKeepsPlayingAndADisabledAnimatorStandsStill) {
  animator_->Play("Spin");
  Frames(45);
  // 45 frames are 0.75 s, so a state time of 0.25 means that the loop has wrapped round.
  EXPECT_NEAR(animator_->StateTime(), 0.25f, 1e-3f);
  animator_->enabled = false;
  Frames(10);
  EXPECT_NEAR(animator_->StateTime(), 0.25f, 1e-3f);
}

}  // namespace
}  // namespace engine_test
