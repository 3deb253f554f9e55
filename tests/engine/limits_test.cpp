// The engine's caps on runaway content (scenes that reload themselves at
// start, start steps that make objects forever, endless sound starts) and
// the type registry an engine is handed.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/src/scene_graph.h"
#include "engine/src/scene_list.h"
#include "engine/testing.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/test_main.h"

namespace engine_test {
namespace {

// Asks for its own scene again as soon as the scene has started.
class Reloader : public engine::Behaviour {
public:
  void OnSceneReady() override {
    ++Loads();
    GetEngine().LoadScene(GetEngine().ActiveSceneName());
  }
  static int& Loads() {
    static int loads = 0;
    return loads;
  }
};

// Its start step makes another object with the same start step.
class Breeder : public engine::Behaviour {
public:
  void OnSceneReady() override {
    ++Born();
    engine::testing::CreateObject(GetEngine(), "Offspring")->AddBehaviour<Breeder>();
  }
  static int& Born() {
    static int born = 0;
    return born;
  }
};

class Private : public engine::Behaviour {};

const testsupport::SuiteSetUp kLimitTypes([] {
  engine::GlobalRegistry().Type<Reloader>("Test.Reloader");
  engine::GlobalRegistry().Type<Breeder>("Test.Breeder");
});

bool Logged(engine::Engine& e, const std::string& part) {
  const auto& lines = e.GetLog().Lines();
  return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
           return l.find(part) != std::string::npos;
         }) == 1;
}

TEST(EngineLimits, ASceneReloadingItselfAtStartStopsAfterTheChainCapAndSaysSo) {
  auto e = MakeEngine();
  Reloader::Loads() = 0;
  ASSERT_TRUE(e->LoadSceneNow(e->SceneIndex("Reload")));
  EXPECT_EQ(Reloader::Loads(), engine::SceneList::kMaxChainedLoads + 1);
  EXPECT_TRUE(engine::testing::SceneLoadPending(*e));
  EXPECT_TRUE(Logged(*e, "asked for 16 more scenes in a row; the load of 'Reload' waits"));
  // The waiting load goes ahead at the end of the next frame, and is capped again.
  e->Step(0.016f);
  EXPECT_EQ(Reloader::Loads(), 2 * (engine::SceneList::kMaxChainedLoads + 1));
}

TEST(EngineLimits, StartStepsThatKeepMakingObjectsStopAfterTheRoundCapAndSaysSo) {
  auto e = MakeEngine();
  Breeder::Born() = 0;
  engine::testing::CreateObject(*e, "Adam")->AddBehaviour<Breeder>();
  e->Step(0.016f);
  EXPECT_EQ(Breeder::Born(), engine::SceneGraph::kMaxStartRounds);
  EXPECT_TRUE(Logged(*e, "for 64 rounds; 1 start steps wait for the next frame"));
  e->Step(0.016f);  // the next frame goes on where this one stopped
  EXPECT_EQ(Breeder::Born(), 2 * engine::SceneGraph::kMaxStartRounds);
}

TEST(EngineLimits, SoundStartsPastTheRecordCapPlayButAreNotRecorded) {
  auto e = MakeEngine();
  const engine::SoundAsset click{"sounds/click.wav"};
  for (std::size_t i = 0; i < engine::Engine::kMaxRecordedSounds + 5; ++i)
    e->PlaySound(click, false, 1);
  EXPECT_EQ(e->PlayedSounds().size(), engine::Engine::kMaxRecordedSounds);
  EXPECT_TRUE(Logged(*e, "Recorded 10000 sound starts; later ones play but are not recorded"));
}

TEST(EngineTypes, AnEngineUsesTheRegistryItIsHanded) {
  engine::Registry types;
  engine::RegisterEngineTypes(types);
  types.Type<Private>("Test.Private");
  engine::EngineConfig config;
  config.contentDir = TestContentDir();
  config.echoLog = false;
  config.types = &types;
  EXPECT_THROW(engine::Engine{std::move(config)}, std::invalid_argument);

  types.Finalize();
  engine::EngineConfig finalised;
  finalised.contentDir = TestContentDir();
  finalised.echoLog = false;
  finalised.types = &types;
  engine::Engine e(std::move(finalised));
  auto* b = engine::testing::CreateObject(e, "Holder")->AddBehaviour<Private>();
  EXPECT_EQ(b->TypeName(), "Test.Private");
  EXPECT_EQ(b->Object().GetBehaviourByTypeName("Test.Private"), b);
  EXPECT_EQ(engine::GlobalRegistry().FindType("Test.Private"), nullptr);
}

}  // namespace
}  // namespace engine_test
