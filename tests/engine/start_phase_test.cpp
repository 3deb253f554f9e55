/*
 * Checks the order in which behaviours are created, enabled, started and updated, by comparing the
 * shared Events() log with exact lists. A scene load runs Awake, OnEnable and Start before it
 * returns, and Step then adds the frame calls. Entries pile up until a test clears them, so a list
 * covers everything since the last clear. The tests that compare right after a load need the log
 * to be empty when the load begins.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace enginetest {
namespace {

using Strings = std::vector<std::string>;

// Matches the word anywhere in an entry and keeps the order of the rest, so "Hidden" also drops
// "HiddenChild.Awake".
Strings Without(const Strings& all, const std::string& word) {
  Strings kept;
  for (auto& e : all)
    if (e.find(word) == std::string::npos) kept.push_back(e);
  return kept;
}

// Awake and OnEnable run as a pair for one object before the next object's pair, with B ahead of
// BChild. No Start runs until Spawner, the last object, is enabled.
TEST(StartPhases, CreationOfEveryObjectComesBeforeAnyStart) {
  auto e = MakeEngine();
  ASSERT_TRUE(e->LoadSceneNow(e->SceneIndex("Phases")));
  EXPECT_EQ(Events(), Strings({"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "BChild.Awake",
                               "BChild.OnEnable", "Spawner.Awake", "Spawner.OnEnable", "A.Start",
                               "B.Start", "BChild.Start", "Spawner.Start"}));
}

TEST(StartPhases, AHiddenObjectRunsBothPhasesWhenFirstShown) {
  auto e = MakeEngine();
  ASSERT_TRUE(e->LoadSceneNow(e->SceneIndex("Phases")));
  e->Step(0.1f);
  e->Step(0.1f);
  // Two full frames leave no trace of the inactive object, so not even its Awake ran at load.
  EXPECT_TRUE(EventsStartingWith("Hidden").empty());
  Events().clear();
  AnyNamed(*e, "Hidden")->SetActive(true);
  EXPECT_EQ(Events(), Strings({"Hidden.Awake", "Hidden.OnEnable", "HiddenChild.Awake",
                               "HiddenChild.OnEnable"}));
  // Showing the object runs Awake and OnEnable at once, but Start waits for this frame. The log is
  // not cleared in between, so the next list repeats the first four entries.
  e->Step(0.1f);
  EXPECT_EQ(Events(),
            Strings({"Hidden.Awake", "Hidden.OnEnable", "HiddenChild.Awake", "HiddenChild.OnEnable",
                     "Hidden.Start", "HiddenChild.Start", "Hidden.Update"}));
  // Hidden and shown again: enabled again, never created or started twice.
  Events().clear();
  AnyNamed(*e, "Hidden")->SetActive(false);
  AnyNamed(*e, "Hidden")->SetActive(true);
  e->Step(0.1f);
  EXPECT_EQ(Events(), Strings({"Hidden.OnDisable", "HiddenChild.OnDisable", "Hidden.OnEnable",
                               "HiddenChild.OnEnable", "Hidden.Update"}));
}

TEST(StartPhases, AnObjectMadeDuringPlayStartsBeforeItsFirstFrameCall) {
  auto e = MakeEngine();
  ASSERT_TRUE(e->LoadSceneNow(e->SceneIndex("Phases")));
  AnyNamed(*e, "Spawner")->GetBehaviour<Probe>()->spawnOnUpdate = true;
  Events().clear();
  e->Step(0.1f);  // made during the spawner's frame call: created at once, no frame call yet
  EXPECT_EQ(Events(), Strings({"Spawned.Awake", "Spawned.OnEnable", "Spawner.spawned"}));
  Events().clear();
  e->Step(0.1f);
  EXPECT_EQ(Without(Events(), "Hidden"), Strings({"Spawned.Start", "Spawned.Update"}));
}

TEST(StartPhases, ExecutionOrderComesBeforeSceneOrderInEveryPhase) {
  auto e = MakeEngine();
  ASSERT_TRUE(e->LoadSceneNow(e->SceneIndex("Order")));
  e->Step(0.1f);
  EXPECT_EQ(Events(), Strings({"Early.Awake", "Early.OnEnable", "Plain.Awake", "Plain.OnEnable",
                               "Late.Awake", "Late.OnEnable", "Early.Start", "Plain.Start",
                               "Late.Start", "Early.Update", "Plain.Update", "Late.Update"}));
}

TEST(StartPhases, ExecutionOrderHoldsForATemplateMadeDuringPlay) {
  auto e = MakeEngine();
  ASSERT_TRUE(e->LoadSceneNow(e->SceneIndex("Order")));
  const engine::Template t = e->Find("Plain")->GetBehaviour<Probe>()->prefab;
  ASSERT_TRUE(t.IsSet());
  // Drops the load's own entries, so the list below holds just what the template produced. All
  // three Awake and OnEnable pairs come before the first Start.
  Events().clear();
  e->Instantiate(t, {0, 0, 0}, 0);
  e->Step(0.1f);
  EXPECT_EQ(Without(Events(), "Update"),
            Strings({"OrderedEarly.Awake", "OrderedEarly.OnEnable", "OrderedPlain.Awake",
                     "OrderedPlain.OnEnable", "Ordered.Awake", "Ordered.OnEnable",
                     "OrderedEarly.Start", "OrderedPlain.Start", "Ordered.Start"}));
}

}  // namespace
}  // namespace enginetest
