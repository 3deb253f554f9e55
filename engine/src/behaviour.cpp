/*
 * Lets a behaviour reach the engine's services by short calls of its own. Calls for routines, the
 * log, the store, random numbers, searches and destroying objects go through GetEngine() to the
 * engine, which holds the state; nothing is kept here. Starting a routine, or stopping routines by
 * name or all at once, also passes the behaviour itself, so the engine knows whose routines are
 * meant.
 */
#include "engine/behaviour.h"

#include "engine/engine.h"
#include "engine/registry.h"

namespace engine {

Behaviour::~Behaviour() = default;

const std::string& Behaviour::TypeName() const {
  // Static, so the returned reference stays valid; it serves a behaviour whose info_ is null.
  static const std::string kUnregistered = "?";
  return info_ ? info_->name : kUnregistered;
}

RoutineHandle Behaviour::StartRoutine(Routine routine, const char* name) {
  return GetEngine().StartRoutine(*this, std::move(routine), name);
}
void Behaviour::StopRoutine(RoutineHandle handle) { GetEngine().StopRoutine(handle); }
void Behaviour::StopRoutine(const std::string& name) { GetEngine().StopRoutine(*this, name); }
void Behaviour::StopAllRoutines() { GetEngine().StopAllRoutines(*this); }

Log& Behaviour::GetLog() const { return GetEngine().GetLog(); }
void Behaviour::LogLine(const std::string& line) const {
  Log& log = GetEngine().GetLog();
  if (log.Enabled()) log.Write(line);
}
// Hands the pointer on as it is, so with the log off no std::string is built.
void Behaviour::LogLine(const char* line) const {
  Log& log = GetEngine().GetLog();
  if (log.Enabled()) log.Write(line);
}
KeyValueStore& Behaviour::Store() const { return GetEngine().Store(); }
Random& Behaviour::Rng() const { return GetEngine().Rng(); }
float Behaviour::DeltaTime() const { return GetEngine().DeltaTime(); }
SceneObject* Behaviour::Find(const std::string& name) const { return GetEngine().Find(name); }
SceneObject* Behaviour::FindTagged(const std::string& tag) const {
  return GetEngine().FindTagged(tag);
}
std::vector<SceneObject*> Behaviour::FindAllTagged(const std::string& tag) const {
  return GetEngine().FindAllTagged(tag);
}
SceneObject* Behaviour::MakeFromTemplate(const Template& t, Vec3 worldPosition, float rotation,
                                         SceneObject* parent) const {
  return GetEngine().MakeFromTemplate(t, worldPosition, rotation, parent);
}
void Behaviour::Destroy(SceneObject* object) const { GetEngine().Destroy(object); }

}  // namespace engine
