/*
 * Searches a scene object's behaviours by dynamic_cast for the first one implementing a tutorial
 * interface, so callers need no concrete story type.
 */
#include "board/tutorial_host.h"

#include "board/game_grid.h"
#include "engine/behaviour.h"
#include "engine/scene_object.h"

namespace Match3 {

TutorialHost* TutorialHostOn(const engine::SceneObject& object) {
  for (const auto& b : object.Behaviours())
    if (auto* host = dynamic_cast<TutorialHost*>(b.get())) return host;
  return nullptr;
}

bool TutorialAllowsSwap(const GameGrid& board, const GamePiece& a, const GamePiece& b) {
  // Other boards leave here, before any behaviour is walked or cast.
  if (!board.treaningLevel) return true;
  for (const auto& behaviour : board.Object().Behaviours())
    if (const auto* rule = dynamic_cast<const SwapRule*>(behaviour.get()))
      return rule->Allows(a, b);
  return true;
}

}  // namespace Match3
