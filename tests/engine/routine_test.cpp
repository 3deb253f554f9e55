/*
 * Checks when routines advance, wait and end. The fixture makes an engine with one object, Owner,
 * whose Probe starts routines that log their progress in the shared Events() list; Frames() then
 * steps the engine, and the tests compare the log and the number of routines left. The later tests
 * stop routines by cancelling them or by hiding or destroying the owner, and check that references
 * to destroyed objects turn null.
 */
#include <gtest/gtest.h>

#include "engine/testing.h"
#include "tests/engine/engine_fixture.h"

namespace engine_test {
namespace {

using Strings = std::vector<std::string>;

class RoutineTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine_ = MakeEngine();
    owner_ = engine::testing::CreateObject(*engine_, "Owner");
    probe_ = owner_->AddBehaviour<Probe>();
    // Without this frame the probe's start step would fall into the first frame a test counts.
    engine_->Step(0.1f);  // its start step
    Events().clear();
  }
  void Frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) engine_->Step(dt);
  }
  std::unique_ptr<engine::Engine> engine_;
  engine::SceneObject* owner_ = nullptr;
  Probe* probe_ = nullptr;
};

TEST_F(RoutineTest, FirstStepRunsInsideTheStartCallAndTheRestOnePerFrame) {
  // Steps(2) logs step 0 in this call, step 1 in the first frame and its end in the second.
  probe_->StartRoutine(probe_->Steps(2), "steps");
  EXPECT_EQ(Events(), Strings({"Owner.step 0"}));
  Frames(1);
  EXPECT_EQ(Events(), Strings({"Owner.step 0", "Owner.step 1"}));
  Frames(1);
  EXPECT_EQ(Events().back(), "Owner.steps done");
  EXPECT_EQ(engine::testing::RoutineCount(*engine_), 0u);
}

// A wait of N seconds follows game time: it ends in the first frame whose game
// time reaches it, however the frames cut it, and stands still while paused.
TEST_F(RoutineTest, SecondsWaitsFollowGameTime) {
  struct Case {
    float wait, dt, timeScale;
    int framesStillWaiting;  // then one more frame ends the wait
  };
  // Thirty float steps of 1/60 need not add up to exactly 0.5, so the second case also checks that
  // rounding costs no extra frame. In the third, each frame gives 0.25 * 0.5 = 0.125 seconds, and
  // eight of them make 1.
  const Case cases[] = {
      {0.3f, 0.1f, 1, 2},        // three frames of 0.1 make 0.3
      {0.5f, 1.0f / 60, 1, 29},  // thirty frames at 60 per second
      {1.0f, 0.25f, 0.5f, 7},    // half speed: eight frames
      {0.0f, 0.1f, 1, 0},        // no wait still ends in the next frame
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "wait " << c.wait << " dt " << c.dt << " scale " << c.timeScale);
    // A new engine drops the time scale and routine of the case before.
    SetUp();
    engine_->SetTimeScale(c.timeScale);
    probe_->StartRoutine(probe_->Wait(c.wait), "wait");
    Frames(c.framesStillWaiting, c.dt);
    EXPECT_EQ(Events().back(), "Owner.wait begins");
    Frames(1, c.dt);
    EXPECT_EQ(Events().back(), "Owner.wait over");
  }
}

TEST_F(RoutineTest, PauseFreezesSecondsWaitsButNotFrameWaits) {
  probe_->StartRoutine(probe_->Wait(0.2f), "wait");
  probe_->StartRoutine(probe_->Steps(3), "steps");
  engine_->SetTimeScale(0);
  Frames(100);
  EXPECT_EQ(EventsStartingWith("Owner.wait"), Strings({"Owner.wait begins"}));
  EXPECT_EQ(Events().back(), "Owner.steps done");
  EXPECT_EQ(engine_->DeltaTime(), 0.0f);
  engine_->SetTimeScale(1);
  // The hundred paused frames counted for nothing: the wait still needs its full 0.2 seconds, two
  // frames of 0.1.
  Frames(2);
  EXPECT_EQ(Events().back(), "Owner.wait over");
}

TEST_F(RoutineTest, CancelByHandleOrByNameStopsOnlyThatRoutine) {
  const engine::RoutineHandle a = probe_->StartRoutine(probe_->Steps(5), "a");
  probe_->StartRoutine(probe_->Steps(5), "b");
  probe_->StartRoutine(probe_->Steps(5), "c");
  probe_->StopRoutine(a);
  probe_->StopRoutine(std::string("b"));
  Events().clear();
  // All three routines log the same text, so a single line here means that one of them is left.
  Frames(1);
  EXPECT_EQ(Events(), Strings({"Owner.step 1"}));
  EXPECT_EQ(engine::testing::RoutineCount(*engine_), 1u);
  probe_->StopAllRoutines();
  EXPECT_EQ(engine::testing::RoutineCount(*engine_), 0u);
}

TEST_F(RoutineTest, StoppingItselfTakesEffectAtItsNextWait) {
  probe_->StartRoutine(probe_->StopsItself(), "self");
  // The stop does not cut the running step short, so the line after it is still logged; nothing
  // follows in later frames.
  Frames(3);
  EXPECT_EQ(Events(), Strings({"Owner.before stop", "Owner.after stop, same step"}));
  EXPECT_EQ(engine::testing::RoutineCount(*engine_), 0u);
}

TEST_F(RoutineTest, HidingOrDestroyingTheOwnerStopsItsRoutines) {
  probe_->StartRoutine(probe_->Steps(5), "steps");
  owner_->SetActive(false);
  // Zero at once, with no frame in between.
  EXPECT_EQ(engine::testing::RoutineCount(*engine_), 0u);
  // Shown again, it does not pick the old routine up; a hidden object starts none.
  owner_->SetActive(true);
  Frames(2);
  EXPECT_EQ(EventsStartingWith("Owner.step"), Strings({"Owner.step 0"}));
  owner_->SetActive(false);
  EXPECT_FALSE(probe_->StartRoutine(probe_->Steps(1), "hidden").IsValid());
  owner_->SetActive(true);

  probe_->StartRoutine(probe_->HidesItsObject(), "hides");
  Frames(2);
  EXPECT_TRUE(EventsStartingWith("Owner.still running").empty());

  // The routine above hid the owner, and a hidden object starts no routine.
  owner_->SetActive(true);
  probe_->StartRoutine(probe_->Steps(5), "steps");
  engine_->Destroy(owner_);
  EXPECT_EQ(engine::testing::RoutineCount(*engine_), 0u);
  // The owner's memory goes at the end of the first of these frames, so owner_ and probe_ must not
  // be used any more; the frames check that nothing resumes the stopped routine.
  Frames(2);
}

TEST_F(RoutineTest, HidingAParentStopsTheRoutinesOfItsChildren) {
  engine::SceneObject* child = engine::testing::CreateObject(*engine_, "Child", owner_);
  Probe* childProbe = child->AddBehaviour<Probe>();
  childProbe->StartRoutine(childProbe->Steps(5), "steps");
  // Only the parent is switched off; the child's own setting is not touched.
  owner_->SetActive(false);
  EXPECT_EQ(engine::testing::RoutineCount(*engine_), 0u);
}

TEST_F(RoutineTest, ReferencesToADestroyedObjectReadAsAbsent) {
  engine::SceneObject* child = engine::testing::CreateObject(*engine_, "Child", owner_);
  Probe* childProbe = child->AddBehaviour<Probe>();
  engine::Ref<engine::SceneObject> toOwner = owner_;
  engine::Ref<engine::SceneObject> toChild = child;
  engine::Ref<Probe> toChildProbe = childProbe;
  // A copied reference must notice the destruction too, as must references to the child, which
  // goes with its parent.
  engine::Ref<Probe> copy = toChildProbe;
  engine_->Destroy(owner_);
  // At once, before the memory goes at the end of the frame...
  EXPECT_FALSE(toOwner);
  EXPECT_EQ(toChild.Get(), nullptr);
  EXPECT_EQ(copy.Get(), nullptr);
  EXPECT_EQ(engine_->Find("Child"), nullptr);
  // ...and after it.
  Frames(1);
  EXPECT_FALSE(toChildProbe);
  EXPECT_TRUE(toOwner == nullptr);
}

}  // namespace
}  // namespace engine_test
