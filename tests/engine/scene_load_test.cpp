#include <gtest/gtest.h>

#include "engine/testing.h"
#include "tests/engine/engine_fixture.h"

namespace engine_test {
namespace {

using Strings = std::vector<std::string>;

TEST(SceneLoad, ALoadAskedForDuringAFrameTakesEffectAfterIt) {
  auto e = MakeEngine();
  ASSERT_TRUE(e->LoadSceneNow(e->SceneIndex("LoadFrom")));
  engine::SceneObject* first = e->Find("First");
  Probe* firstProbe = first->GetBehaviour<Probe>();
  firstProbe->StartRoutine(firstProbe->Steps(3), "steps");
  engine::Ref<engine::SceneObject> oldFirst = first;
  engine::Ref<engine::SceneObject> oldSecond = e->Find("Second");
  Events().clear();

  e->Step(0.1f);
  // The rest of the frame still ran in the old scene: the later frame call and
  // the routine step; then the old scene went and the new one was made.
  EXPECT_EQ(Events(), Strings({"First.asks for LoadTo", "Second.OnFrame", "First.step 1",
                               "First.OnHide", "Second.OnHide", "Arrival.OnCreate",
                               "Arrival.OnShow", "Arrival.OnSceneReady"}));
  EXPECT_EQ(e->ActiveSceneName(), "LoadTo");
  EXPECT_EQ(e->ActiveSceneIndex(), e->SceneIndex("LoadTo"));
  EXPECT_FALSE(oldFirst);
  EXPECT_FALSE(oldSecond);
  EXPECT_EQ(e->Find("First"), nullptr);
  EXPECT_EQ(e->Roots().size(), 1u);
  EXPECT_EQ(e->LiveObjectCount(), 1u);
  EXPECT_EQ(engine::testing::RoutineCount(*e), 0u);
}

TEST(SceneLoad, ANameMissingFromTheListWritesALineAndLoadsNothing) {
  auto e = MakeEngine();
  ASSERT_TRUE(e->LoadSceneNow(e->SceneIndex("LoadTo")));
  e->LoadScene("Nowhere");
  EXPECT_EQ(e->ActiveSceneName(), "LoadTo");
  ASSERT_FALSE(e->GetLog().Lines().empty());
  EXPECT_EQ(e->GetLog().Lines().back(), "Scene 'Nowhere' is not in the scene list; nothing loaded");

  // Asked for during a frame: the same, and the frame goes on.
  e->Find("Arrival")->GetBehaviour<Probe>()->loadOnFrame = "Nowhere";
  e->Step(0.1f);
  e->Step(0.1f);
  EXPECT_EQ(e->ActiveSceneName(), "LoadTo");
  EXPECT_NE(e->Find("Arrival"), nullptr);
  EXPECT_FALSE(engine::testing::SceneLoadPending(*e));
}

// A scene may say which scene comes next (the map: the level by the
// hedgehog); without a word, or with a scene not in the list, it is the one
// after it, and the next load forgets the word.
TEST(SceneLoad, TheSceneExpectedNextIsTheScenesWordOrTheNextInTheList) {
  auto e = MakeEngine();
  const int from = e->SceneIndex("LoadFrom");
  ASSERT_TRUE(e->LoadSceneNow(from));
  EXPECT_EQ(e->ExpectedNextScene(), from + 1);
  e->ExpectNextScene(0);
  EXPECT_EQ(e->ExpectedNextScene(), 0);
  e->ExpectNextScene(e->SceneCount());
  EXPECT_EQ(e->ExpectedNextScene(), from + 1);
  e->ExpectNextScene(0);
  ASSERT_TRUE(e->LoadSceneNow(from));
  EXPECT_EQ(e->ExpectedNextScene(), from + 1);
  ASSERT_TRUE(e->LoadSceneNow(e->SceneCount() - 1));
  EXPECT_EQ(e->ExpectedNextScene(), -1) << "the last scene has none after it";
}

TEST(SceneLoad, LoadingAgainMakesFreshObjects) {
  auto e = MakeEngine();
  ASSERT_TRUE(e->LoadSceneNow(e->SceneIndex("LoadTo")));
  engine::Ref<engine::SceneObject> before = e->Find("Arrival");
  e->Find("Arrival")->GetBehaviour<Probe>()->number = 5;
  e->LoadScene("LoadTo");
  EXPECT_FALSE(before);
  ASSERT_NE(e->Find("Arrival"), nullptr);
  EXPECT_EQ(e->Find("Arrival")->GetBehaviour<Probe>()->number, 0);
}

}  // namespace
}  // namespace engine_test
