#include "engine/testing.h"

#include "engine/src/engine_access.h"

namespace engine::testing {

std::size_t RoutineCount(const Engine& engine) { return EngineAccess::Routines(engine).Count(); }

bool SceneLoadPending(const Engine& engine) { return EngineAccess::Scenes(engine).Pending(); }

SceneObject* CreateObject(Engine& engine, const std::string& name, SceneObject* parent) {
  return EngineAccess::Graph(engine).CreateObject(name, parent);
}

}  // namespace engine::testing
