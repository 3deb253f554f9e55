// A frame call that only keeps up what is seen is left out where nothing is
// drawn; the behaviour's other steps and every other frame call still run.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/registry.h"
#include "engine/testing.h"
#include "tests/engine/engine_fixture.h"

namespace engine_test {
namespace {

class Counter : public engine::Behaviour {
public:
  int readies = 0;
  int frames = 0;
  void OnSceneReady() override { ++readies; }
  void OnFrame() override { ++frames; }
};
class Blink : public Counter {};  // registered as only showing in its frame call

TEST(FrameCallOnlyShows, LeftOutOnlyWhereNothingIsDrawn) {
  engine::Registry types;
  engine::RegisterEngineTypes(types);
  types.Type<Counter>("OnlyShows.Counter");
  types.Type<Blink>("OnlyShows.Blink").FrameCallOnlyShows();
  types.Finalize();
  for (const bool drawn : {true, false}) {
    SCOPED_TRACE(drawn ? "drawn" : "not drawn");
    engine::EngineConfig config;
    config.contentDir = TestContentDir();
    config.echoLog = false;
    config.types = &types;
    config.drawn = drawn;
    engine::Engine e(std::move(config));
    engine::SceneObject* o = engine::testing::CreateObject(e, "Holder");
    auto* rule = o->AddBehaviour<Counter>();
    auto* blink = o->AddBehaviour<Blink>();
    for (int i = 0; i < 3; ++i) e.Step(engine::FrameInput{});
    EXPECT_EQ(rule->frames, 3);
    EXPECT_EQ(blink->frames, drawn ? 3 : 0);
    EXPECT_EQ(blink->readies, 1);
    // Hidden and shown again, it is still left out.
    o->SetActive(false);
    o->SetActive(true);
    e.Step(engine::FrameInput{});
    EXPECT_EQ(blink->frames, drawn ? 4 : 0);
  }
}

}  // namespace
}  // namespace engine_test
