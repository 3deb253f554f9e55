#include "board/tutorial_host.h"

#include "engine/behaviour.h"
#include "engine/scene_object.h"

namespace Match3 {

TutorialHost* TutorialHostOn(const engine::SceneObject& object) {
  for (const auto& b : object.Behaviours())
    if (auto* host = dynamic_cast<TutorialHost*>(b.get())) return host;
  return nullptr;
}

}  // namespace Match3
