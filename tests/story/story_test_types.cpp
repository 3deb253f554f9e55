#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/registry.h"
#include "tests/support/test_main.h"

namespace {

// Writes, when it starts, the scene it started in: shows that an object a
// dialog switches on just before a scene load gets its start-up in time.
class StartProbe : public engine::Behaviour {
public:
  void OnSceneReady() override { Store().SetString("probe", GetEngine().ActiveSceneName()); }
};

const testsupport::SuiteSetUp kStoryTypes([] {
  engine::GlobalRegistry().Type<StartProbe>("StoryTest.StartProbe");
});

}  // namespace
