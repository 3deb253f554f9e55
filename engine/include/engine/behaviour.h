#pragma once

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/resources.h"
#include "engine/routine.h"

namespace engine {

class Engine;
class Log;
class KeyValueStore;
class Random;
class EditorDraw;
struct TypeInfo;

// A behaviour (component) attached to a scene object. The engine calls:
//   Awake      at creation (when the object is first active),
//   OnEnable   after Awake and whenever the object is shown again,
//   Start      once all objects of the scene exist, or before the first frame
//              call of an object made during play,
//   Update     each frame (only types that override it),
//   OnDisable  when the object is hidden or destroyed,
//   OnPointerDown / OnPointerEnter / OnPointerUp for touches on the object's
//              touch area (the release goes to where the press began),
//   OnDrawEditor only from an editor view.
// Copyable on purpose: making an object from a template copies behaviours.
class Behaviour {
public:
  Behaviour() = default;
  Behaviour(const Behaviour& o) : info_(o.info_) {}
  Behaviour& operator=(const Behaviour&) = delete;
  virtual ~Behaviour();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDisable() {}
  virtual void OnPointerDown() {}
  virtual void OnPointerEnter() {}
  virtual void OnPointerUp() {}
  virtual void OnDrawEditor(EditorDraw&) {}

  GameObject& Object() const { return *object_; }
  Engine& GetEngine() const { return object_->GetEngine(); }
  const TypeInfo* Info() const { return info_; }
  const std::string& TypeName() const;
  bool IsAwake() const { return awake_; }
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
  GameObject* Find(const std::string& name) const;
  GameObject* FindWithTag(const std::string& tag) const;
  std::vector<GameObject*> FindAllWithTag(const std::string& tag) const;
  GameObject* Instantiate(const Template& t, Vec3 worldPosition, float rotation,
                          GameObject* parent = nullptr) const;
  void Destroy(GameObject* object) const;

private:
  friend class Engine;
  friend class GameObject;
  friend class Registry;
  friend class ContentCache;
  GameObject* object_ = nullptr;
  const TypeInfo* info_ = nullptr;
  bool awake_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool updating_ = false;  // registered for frame calls
};

template <class T>
T* GameObject::GetBehaviourInChildren() const {
  if (auto* t = GetBehaviour<T>()) return t;
  for (auto* c : children_)
    if (auto* t = c->template GetBehaviourInChildren<T>()) return t;
  return nullptr;
}

}  // namespace engine
