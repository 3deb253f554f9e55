#pragma once

// A scene object: its name, tags, transform, parent and children, and the
// behaviours on it, found by C++ type (GetBehaviour) or by registered name.

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/handle.h"
#include "engine/math.h"
#include "engine/pooled.h"

namespace engine {

class Behaviour;
class Engine;
struct TypeInfo;

// A small number per C++ type, the same in every registry and on every
// thread: behaviour lookups by it index a table instead of hashing the
// type's name.
int NextStaticTypeId();
template <class T>
int StaticTypeId() {
  static const int id = NextStaticTypeId();
  return id;
}

// A behaviour as a T (a dynamic_cast), or null: what a lookup falls back on
// for a type the registry has no table for.
using BehaviourCast = const void* (*)(const Behaviour*);
template <class T>
const void* CastBehaviour(const Behaviour* behaviour) {
  return dynamic_cast<const T*>(behaviour);
}
// The part of `behaviour` of the type with that StaticTypeId (the same as
// `cast` gives, found by the registered type's table), or null.
const void* BehaviourPart(const Behaviour* behaviour, int staticTypeId, BehaviourCast cast);

// A node of the scene graph: a name, tags, an active flag, a transform, a
// parent, ordered children and the behaviours attached to it. Objects are
// made by the engine (scene loading, MakeFromTemplate) and owned by it.
class SceneObject;
// An object's own small lists, kept in pooled storage.
using TagList = std::vector<std::string, PooledAllocator<std::string>>;
using ChildList = std::vector<SceneObject*, PooledAllocator<SceneObject*>>;
using BehaviourList =
    std::vector<std::unique_ptr<Behaviour>, PooledAllocator<std::unique_ptr<Behaviour>>>;

class SceneObject : public Pooled {
public:
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  Engine& GetEngine() const { return *engine_; }

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  const TagList& Tags() const { return tags_; }
  bool HasTag(const std::string& tag) const;
  void AddTag(const std::string& tag);

  // Own flag and the effective one: hiding a parent hides its children.
  bool ActiveFlag() const { return activeFlag_; }
  bool IsShown() const { return shown_; }
  // Showing runs the creation and enable steps of behaviours that have not
  // had them; hiding disables them and stops their routines.
  void SetActive(bool active);

  // Destroyed objects are out of the scene: no lookup finds them.
  bool IsDestroyed() const { return !token_->alive; }

  // Transform. Rotation is in degrees around the view axis.
  Vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; }
  float LocalRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees) { localRotation_ = degrees; }
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) { localScale_ = s; }
  Vec3 Position() const;  // world
  void SetPosition(Vec3 world);
  float Rotation() const;  // world
  void SetRotation(float worldDegrees);
  Vec3 WorldScale() const;
  // World point of a point given in this object's local space.
  Vec3 LocalToWorld(Vec3 local) const;
  Vec3 WorldToLocal(Vec3 world) const;

  SceneObject* Parent() const { return parent_; }
  int ChildCount() const { return static_cast<int>(children_.size()); }
  SceneObject* Child(int index) const;
  // Direct child by name, hidden children included.
  SceneObject* FindChild(const std::string& name) const;
  const ChildList& Children() const { return children_; }

  const BehaviourList& Behaviours() const { return behaviours_; }
  // The first behaviour that is a T.
  template <class T>
  T* GetBehaviour() const {
    const int id = StaticTypeId<T>();
    if (found_[id & 1].staticId == id) return static_cast<T*>(found_[id & 1].found);
    return static_cast<T*>(const_cast<void*>(FindBehaviour(id, &CastBehaviour<T>)));
  }
  // The first T on this object or below it, depth first.
  template <class T>
  T* FindInTree() const {
    if (auto* t = GetBehaviour<T>()) return t;
    for (auto* c : children_)
      if (auto* t = c->template FindInTree<T>()) return t;
    return nullptr;
  }
  Behaviour* GetBehaviourByTypeName(const std::string& typeName) const;
  // Adds a behaviour of a registered type; its creation step runs at once
  // when the object is active.
  template <class T>
  T* AddBehaviour() {
    return static_cast<T*>(AttachBehaviour(std::make_unique<T>(), typeid(T)));
  }

  std::uint64_t Sequence() const { return sequence_; }

private:
  friend LifeToken* TokenOf(const SceneObject* object);
  friend class SceneGraph;
  friend class SceneCompiler;
  friend class ContentCache;
  friend class Scheduler;
  explicit SceneObject(Engine* engine);
  LifeToken* Token() const { return token_; }
  // A prototype belongs to a template or a compiled scene, never to play.
  bool IsPrototype() const { return prototype_; }
  // Gives the behaviour the engine's registered type of `type` (none when not
  // registered) and attaches it.
  Behaviour* AttachBehaviour(std::unique_ptr<Behaviour> behaviour, std::type_index type);
  // The first behaviour with a part of that StaticTypeId, remembered for the
  // next lookup of the same type.
  const void* FindBehaviour(int staticTypeId, BehaviourCast cast) const;

  Engine* engine_;
  LifeToken* token_;
  std::string name_;
  TagList tags_;
  bool activeFlag_ = true;
  bool shown_ = false;
  bool prototype_ = false;
  bool inScene_ = false;
  Vec3 localPosition_{};
  float localRotation_ = 0;
  Vec3 localScale_{1, 1, 1};
  SceneObject* parent_ = nullptr;
  ChildList children_;
  BehaviourList behaviours_;
  // What GetBehaviour last found here for two types (null too, as the T it
  // was asked for): behaviours look their siblings up again and again, and
  // the list is walked only for a type not asked for lately. Forgotten
  // whenever a behaviour joins the list.
  struct FoundBehaviour {
    int staticId = -1;
    void* found = nullptr;
  };
  mutable FoundBehaviour found_[2];
  void ForgetFoundBehaviours() { found_[0] = found_[1] = FoundBehaviour(); }
  std::uint64_t sequence_ = 0;
  int routineCount_ = 0;  // routines running on this object
};

// The object's path from its root, "Screen/Hud/Score".
std::string ObjectPathOf(const SceneObject* object);

}  // namespace engine
