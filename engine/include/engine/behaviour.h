#pragma once

// A behaviour: the game's code on a scene object, the steps the engine calls
// on it (creation, show, scene ready, frames, hide, touches) and what it may
// ask of the engine (routines, lookups, the log, the store, the random source).

#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/pooled.h"
#include "engine/resources.h"
#include "engine/routine.h"
#include "engine/scene_object.h"

namespace engine {

class Engine;
class Log;
class KeyValueStore;
class Random;
class LayoutAidDraw;
struct TypeInfo;

// A behaviour attached to a scene object. The engine calls:
//   OnCreate        at creation (when the object is first shown),
//   OnShow          after OnCreate and whenever the object is shown again,
//   OnSceneReady    once all objects of the scene exist, or before the first
//                   frame call of an object made during play,
//   OnFrame         each frame (only types that override it),
//   OnHide          when the object is hidden or destroyed,
//   OnPointerDown / OnPointerEnter / OnPointerUp for touches on the object's
//                   touch area (the release goes to where the press began),
//   OnDrawLayoutAid only when a tool asks for the layout aids (wire boxes).
// Copyable on purpose: making an object from a template copies behaviours.
class Behaviour : public Pooled {
public:
  Behaviour() = default;
  Behaviour(const Behaviour& o) : info_(o.info_) {}
  Behaviour& operator=(const Behaviour&) = delete;
  virtual ~Behaviour();

  virtual void OnCreate() {}
  virtual void OnShow() {}
  virtual void OnSceneReady() {}
  virtual void OnFrame() {}
  virtual void OnHide() {}
  virtual void OnPointerDown() {}
  virtual void OnPointerEnter() {}
  virtual void OnPointerUp() {}
  virtual void OnDrawLayoutAid(LayoutAidDraw&) {}

  SceneObject& Object() const { return *object_; }
  Engine& GetEngine() const { return object_->GetEngine(); }
  const TypeInfo* Info() const { return info_; }
  const std::string& TypeName() const;
  bool IsCreated() const { return created_; }
  bool IsStarted() const { return started_; }

  // Timed routines, owned by this behaviour's object. The first step runs
  // inside this call. A name lets StopRoutine(name) find it.
  RoutineHandle StartRoutine(Routine routine, const char* name = "");
  void StopRoutine(RoutineHandle handle);
  void StopRoutine(const std::string& name);
  // Every routine this behaviour started.
  void StopAllRoutines();

  // Conveniences over the engine, for the game's behaviours.
  Log& GetLog() const;
  void LogLine(const std::string& line) const;
  // No text is made at all while the log is off (lines on hot paths).
  void LogLine(const char* line) const;
  KeyValueStore& Store() const;
  Random& Rng() const;
  float DeltaTime() const;  // the last frame's duration in game time
  SceneObject* Find(const std::string& name) const;
  SceneObject* FindTagged(const std::string& tag) const;
  std::vector<SceneObject*> FindAllTagged(const std::string& tag) const;
  SceneObject* MakeFromTemplate(const Template& t, Vec3 worldPosition, float rotation,
                                SceneObject* parent = nullptr) const;
  void Destroy(SceneObject* object) const;

private:
  friend class SceneGraph;
  friend class SceneObject;
  friend class ContentCache;
  SceneObject* object_ = nullptr;
  const TypeInfo* info_ = nullptr;
  bool created_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool frameCalled_ = false;  // registered for frame calls
};

// `behaviour` as a T, or null: the registered type's table says where its T
// part lies, as for GetBehaviour, without a dynamic_cast on hot paths.
template <class T>
const T* BehaviourAs(const Behaviour* behaviour) {
  return static_cast<const T*>(BehaviourPart(behaviour, StaticTypeId<T>(), &CastBehaviour<T>));
}

}  // namespace engine
