#pragma once

#include "engine/engine.h"
#include "engine/scene_object.h"

namespace Match3 {

// Calls `fn` with every behaviour of type T in the active scene, hidden
// objects included, in scene order.
template <class T, class F>
void ForEachInScene(engine::SceneObject& object, F& fn) {
  for (const auto& b : object.Behaviours())
    // The type table rather than a dynamic_cast: a scene's walk meets every piece.
    if (const T* t = engine::BehaviourAs<T>(b.get())) fn(*const_cast<T*>(t));
  for (engine::SceneObject* child : object.Children()) ForEachInScene<T>(*child, fn);
}

template <class T, class F>
void ForEachInScene(engine::Engine& engine, F fn) {
  for (engine::SceneObject* root : engine.Roots()) ForEachInScene<T>(*root, fn);
}

}  // namespace Match3
