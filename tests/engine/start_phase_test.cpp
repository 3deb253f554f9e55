/*
 * Loads one of two prepared scenes, "Phases" or "Order", into a fresh engine and compares the
 * behaviour calls recorded in Events() with an exact list. Entries have the form "Object.Call" and
 * pile up in call order across loading, object changes and frames. A test clears the log just
 * before the action it wants to look at; where it doesn't, the expected list also holds the
 * earlier calls.
 */
#include <gtest/gtest.h>

#include "tests/engine/engine_fixture.h"

namespace engine_test {
namespace {

using Strings = std::vector<std::string>;

// Matches the word anywhere in an entry, so "Hidden" also drops "HiddenChild.OnShow", and
// "OnFrame" drops the frame calls of every object. What is kept stays in order.
Strings Without(const Strings& all, const std::string& word) {
  Strings kept;
  for (auto& e : all)
    if (e.find(word) == std::string::npos) kept.push_back(e);
  return kept;
}

// No Step is made here: LoadSceneNow alone runs both phases. OnCreate and OnShow come as a pair
// for each object, and OnSceneReady waits until the last pair is done.
TEST(StartPhases, CreationOfEveryObjectComesBeforeAnyStart) {
  auto e = MakeEngine();
  ASSERT_TRUE(e->LoadSceneNow(e->SceneIndex("Phases")));
  EXPECT_EQ(Events(),
            Strings({"A.OnCreate", "A.OnShow", "B.OnCreate", "B.OnShow", "BChild.OnCreate",
                     "BChild.OnShow", "Spawner.OnCreate", "Spawner.OnShow", "A.OnSceneReady",
                     "B.OnSceneReady", "BChild.OnSceneReady", "Spawner.OnSceneReady"}));
}

TEST(StartPhases, AHiddenObjectRunsBothPhasesWhenFirstShown) {
  auto e = MakeEngine();
  ASSERT_TRUE(e->LoadSceneNow(e->SceneIndex("Phases")));
  e->Step(0.1f);
  e->Step(0.1f);
  EXPECT_TRUE(EventsStartingWith("Hidden").empty());
  Events().clear();
  // Showing the object creates it and its child before SetActive returns, but OnSceneReady waits
  // for the next Step, where it still precedes OnFrame.
  AnyNamed(*e, "Hidden")->SetActive(true);
  EXPECT_EQ(Events(), Strings({"Hidden.OnCreate", "Hidden.OnShow", "HiddenChild.OnCreate",
                               "HiddenChild.OnShow"}));
  e->Step(0.1f);
  EXPECT_EQ(Events(), Strings({"Hidden.OnCreate", "Hidden.OnShow", "HiddenChild.OnCreate",
                               "HiddenChild.OnShow", "Hidden.OnSceneReady",
                               "HiddenChild.OnSceneReady", "Hidden.OnFrame"}));
  // Hidden and shown again: enabled again, never created or started twice.
  Events().clear();
  // Hiding and showing with no frame between must not cancel out: both OnHide and OnShow are
  // expected.
  AnyNamed(*e, "Hidden")->SetActive(false);
  AnyNamed(*e, "Hidden")->SetActive(true);
  e->Step(0.1f);
  EXPECT_EQ(Events(), Strings({"Hidden.OnHide", "HiddenChild.OnHide", "Hidden.OnShow",
                               "HiddenChild.OnShow", "Hidden.OnFrame"}));
}

TEST(StartPhases, AnObjectMadeDuringPlayStartsBeforeItsFirstFrameCall) {
  auto e = MakeEngine();
  ASSERT_TRUE(e->LoadSceneNow(e->SceneIndex("Phases")));
  AnyNamed(*e, "Spawner")->GetBehaviour<Probe>()->spawnOnFrame = true;
  Events().clear();
  e->Step(0.1f);  // made during the spawner's frame call: created at once, no frame call yet
  EXPECT_EQ(Events(), Strings({"Spawned.OnCreate", "Spawned.OnShow", "Spawner.spawned"}));
  Events().clear();
  e->Step(0.1f);
  // A second "Spawner.spawned" here would fail the test, so the flag must lead to one spawn and
  // not one per frame.
  EXPECT_EQ(Without(Events(), "Hidden"), Strings({"Spawned.OnSceneReady", "Spawned.OnFrame"}));
}

TEST(StartPhases, ExecutionOrderComesBeforeSceneOrderInEveryPhase) {
  auto e = MakeEngine();
  ASSERT_TRUE(e->LoadSceneNow(e->SceneIndex("Order")));
  e->Step(0.1f);
  EXPECT_EQ(Events(),
            Strings({"Early.OnCreate", "Early.OnShow", "Plain.OnCreate", "Plain.OnShow",
                     "Late.OnCreate", "Late.OnShow", "Early.OnSceneReady", "Plain.OnSceneReady",
                     "Late.OnSceneReady", "Early.OnFrame", "Plain.OnFrame", "Late.OnFrame"}));
}

TEST(StartPhases, ExecutionOrderHoldsForATemplateMadeDuringPlay) {
  auto e = MakeEngine();
  ASSERT_TRUE(e->LoadSceneNow(e->SceneIndex("Order")));
  const engine::Template t = e->Find("Plain")->GetBehaviour<Probe>()->spawnTemplate;
  ASSERT_TRUE(t.IsSet());
  Events().clear();
  e->MakeFromTemplate(t, {0, 0, 0}, 0);
  e->Step(0.1f);
  // Frame calls are dropped because the scene's own objects log them too. Those objects had their
  // OnSceneReady during the load, so only the new objects' phases remain.
  EXPECT_EQ(
      Without(Events(), "OnFrame"),
      Strings({"OrderedEarly.OnCreate", "OrderedEarly.OnShow", "OrderedPlain.OnCreate",
               "OrderedPlain.OnShow", "Ordered.OnCreate", "Ordered.OnShow",
               "OrderedEarly.OnSceneReady", "OrderedPlain.OnSceneReady", "Ordered.OnSceneReady"}));
}

}  // namespace
}  // namespace engine_test
