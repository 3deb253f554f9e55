/*
 * Lets tests look into a running engine and make objects in it, by forwarding to the engine's
 * internal parts through EngineAccess. Finding an object by sequence number walks the scene's
 * trees from the roots.
 */
#include "engine/testing.h"

#include "engine/src/engine_access.h"

namespace engine::testing {

std::size_t RoutineCount(const Engine& engine) { return EngineAccess::Routines(engine).Count(); }

bool SceneLoadPending(const Engine& engine) { return EngineAccess::Scenes(engine).Pending(); }

bool AudioPaused(const Engine& engine) { return EngineAccess::AudioPaused(engine); }

SceneObject* CreateObject(Engine& engine, const std::string& name, SceneObject* parent) {
  return EngineAccess::Graph(engine).CreateObject(name, parent);
}

namespace {
// Checks an object before its children, depth first. A destroyed object ends the search of its
// whole branch, so nothing beneath it is found.
SceneObject* WithSequence(SceneObject* o, std::uint64_t sequence) {
  if (o->IsDestroyed()) return nullptr;
  if (o->Sequence() == sequence) return o;
  for (SceneObject* child : o->Children())
    if (SceneObject* found = WithSequence(child, sequence)) return found;
  return nullptr;
}
}  // namespace

SceneObject* FindBySequence(const Engine& engine, std::uint64_t sequence) {
  for (SceneObject* root : engine.Roots())
    if (SceneObject* found = WithSequence(root, sequence)) return found;
  return nullptr;
}

}  // namespace engine::testing
