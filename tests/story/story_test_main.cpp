#include <gtest/gtest.h>

#include "engine/engine.h"
#include "game/register_game_types.h"

namespace {

// Writes, when it starts, the scene it started in: shows that an object a
// dialog switches on just before a scene load gets its start-up in time.
class StartProbe : public engine::Behaviour {
public:
  void OnSceneReady() override { Store().SetString("probe", GetEngine().ActiveSceneName()); }
};

}  // namespace

int main(int argc, char** argv) {
  game::RegisterGameTypes();
  engine::GlobalRegistry().Type<StartProbe>("StoryTest.StartProbe");
  engine::GlobalRegistry().Finalize();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
