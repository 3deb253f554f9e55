#include "engine/src/laid_out_scene.h"

#include <algorithm>

#include "engine/behaviour.h"
#include "engine/src/engine_access.h"
#include "engine/src/registry_internal.h"

namespace engine {

namespace {

const RegisteredType* WithLayoutStep(const Behaviour& b) {
  for (const TypeInfo* info = b.Info(); info; info = info->base)
    if (Inside(*info).layoutStep) return &Inside(*info);
  return nullptr;
}

// Only behaviours of active objects take their steps once the scene loads.
bool AnyLayoutStep(const SceneObject& o) {
  if (!o.ActiveFlag()) return false;
  for (const auto& b : o.Behaviours())
    if (WithLayoutStep(*b)) return true;
  for (const SceneObject* child : o.Children())
    if (AnyLayoutStep(*child)) return true;
  return false;
}

void CollectLayoutSteps(SceneObject& o, std::vector<Behaviour*>* steps) {
  if (!o.ActiveFlag()) return;
  for (const auto& b : o.Behaviours())
    if (WithLayoutStep(*b)) steps->push_back(b.get());
  for (SceneObject* child : o.Children()) CollectLayoutSteps(*child, steps);
}

}  // namespace

LaidOutScene::LaidOutScene(Engine& engine, const std::vector<SceneObject*>& compiled, Vec2 screen)
    : graph_(EngineAccess::Graph(engine)), compiled_(compiled) {
  const bool laysOut = std::any_of(compiled.begin(), compiled.end(),
                                   [](const SceneObject* o) { return AnyLayoutStep(*o); });
  if (!laysOut) return;
  // Copied as a scene load copies them, so the steps' references point at
  // the copies; the compiled objects stay as the content gives them.
  copies_ = graph_.CloneForest(compiled, true);
  std::vector<Behaviour*> steps;
  for (SceneObject* root : copies_) CollectLayoutSteps(*root, &steps);
  // In execution order, then scene order, as the start steps run.
  std::stable_sort(steps.begin(), steps.end(), [](const Behaviour* a, const Behaviour* b) {
    return Inside(*a->Info()).executionOrder < Inside(*b->Info()).executionOrder;
  });
  for (Behaviour* b : steps) WithLayoutStep(*b)->layoutStep(*b, screen);
}

LaidOutScene::~LaidOutScene() {
  for (SceneObject* root : copies_) graph_.DeletePrototypeTree(root);
}

}  // namespace engine
