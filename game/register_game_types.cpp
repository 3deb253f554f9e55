#include "game/register_game_types.h"

#include "engine/components.h"
#include "engine/registry.h"

namespace Match3 {
void RegisterBoardTypes(engine::Registry& registry);
void RegisterLevelTypes(engine::Registry& registry);
void RegisterMenuTypes(engine::Registry& registry);
void RegisterStoryTypes(engine::Registry& registry);
}  // namespace Match3

namespace game {

void RegisterGameTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::Registry& r = engine::GlobalRegistry();
  engine::RegisterEngineTypes(r);
  // Bases before the kinds derived from them: the board and the level rules
  // first, the menus and the story after.
  Match3::RegisterBoardTypes(r);
  Match3::RegisterLevelTypes(r);
  Match3::RegisterMenuTypes(r);
  Match3::RegisterStoryTypes(r);
  r.Finalize();
}

}  // namespace game
