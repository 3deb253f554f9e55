#pragma once

#include <vector>

#include "engine/math.h"

namespace engine {

class Engine;
class SceneGraph;
class SceneObject;

// A compiled scene's objects as its layout steps place them for a screen,
// without loading it: where a behaviour of the scene has a layout step
// (TypeInfo::layoutStep), copies of the compiled objects, outside the scene,
// with the steps run on them; elsewhere the compiled objects themselves.
// The copies go with it.
class LaidOutScene {
public:
  LaidOutScene(Engine& engine, const std::vector<SceneObject*>& compiled, Vec2 screen);
  ~LaidOutScene();
  LaidOutScene(const LaidOutScene&) = delete;
  LaidOutScene& operator=(const LaidOutScene&) = delete;

  const std::vector<SceneObject*>& Roots() const { return copies_.empty() ? compiled_ : copies_; }

private:
  SceneGraph& graph_;
  const std::vector<SceneObject*>& compiled_;
  std::vector<SceneObject*> copies_;
};

}  // namespace engine
