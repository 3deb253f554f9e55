/*
 * Gives a scene object its place in the tree: position, rotation and scale are stored relative to
 * the parent, and world values are worked out by climbing the parents on each call, so moving a
 * parent moves its children with nothing to update. Tags and the active flag are kept here too,
 * but changes that matter to the running scene are passed to the scene graph through EngineAccess.
 * Behaviours are owned by their object and looked up by name or by static type id, with recent
 * type lookups remembered.
 */
#include "engine/scene_object.h"

#include <algorithm>
#include <cmath>

#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/src/engine_access.h"
#include "engine/src/registry_internal.h"

namespace engine {

void LifeToken::Release() {
  if (--refs == 0) delete this;
}

LifeToken* TokenOf(const SceneObject* object) { return object->Token(); }
LifeToken* TokenOf(const Behaviour* behaviour) { return TokenOf(&behaviour->Object()); }

SceneObject::SceneObject(Engine* engine) : engine_(engine), token_(new LifeToken()) {}

// The behaviours go first, while the token still says alive and the object's other fields exist.
// The token itself may outlive the object: it is deleted by whoever drops the last reference.
SceneObject::~SceneObject() {
  behaviours_.clear();
  token_->alive = false;
  token_->Release();
}

bool SceneObject::HasTag(const std::string& tag) const {
  return std::find(tags_.begin(), tags_.end(), tag) != tags_.end();
}

void SceneObject::AddTag(const std::string& tag) {
  if (HasTag(tag)) return;
  tags_.push_back(tag);
  // The early return on a duplicate keeps the graph's count at one per object and tag.
  if (inScene_ && !IsDestroyed()) EngineAccess::Graph(*engine_).CountTag(tag, +1);
}

void SceneObject::SetActive(bool active) {
  if (activeFlag_ == active) return;
  activeFlag_ = active;
  if (!inScene_ || IsDestroyed()) return;
  // The flag is only this object's own wish; being shown also needs a shown parent. Activating a
  // child under a hidden parent records the flag and stops at the comparison below, as nothing
  // visible changed.
  const bool parentActive = parent_ ? parent_->shown_ : true;
  const bool effective = active && parentActive;
  if (effective == shown_) return;
  if (effective)
    EngineAccess::Graph(*engine_).Show(*this);
  else
    EngineAccess::Graph(*engine_).Hide(*this);
}

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
}

// Scales, then turns, then shifts. With scale 2, rotation 90 and position (10, 0), the point (1,
// 0) becomes (2, 0), then (0, 2), then about (10, 2). Rotation leaves z alone.
Vec3 SceneObject::LocalToWorld(Vec3 p) const {
  const Vec3 s = WorldScale();
  const float degrees = Rotation();
  const Vec3 o = Position();
  if (degrees == 0) return {o.x + p.x * s.x, o.y + p.y * s.y, o.z + p.z * s.z};
  const float r = degrees * kDegToRad;
  const float c = std::cos(r), sn = std::sin(r);
  const float x = p.x * s.x, y = p.y * s.y;
  return {o.x + x * c - y * sn, o.y + x * sn + y * c, o.z + p.z * s.z};
}

// Undoes LocalToWorld in reverse order: shift, turn back, unscale. An axis with scale 0 has no
// inverse, so it is divided by 1 instead, which avoids infinities but does not round-trip.
Vec3 SceneObject::WorldToLocal(Vec3 w) const {
  const Vec3 s = WorldScale();
  const float degrees = Rotation();
  const Vec3 o = Position();
  const float dx = w.x - o.x, dy = w.y - o.y;
  auto safe = [](float v) { return v == 0 ? 1.0f : v; };
  if (degrees == 0) return {dx / safe(s.x), dy / safe(s.y), (w.z - o.z) / safe(s.z)};
  const float r = -degrees * kDegToRad;
  const float c = std::cos(r), sn = std::sin(r);
  const float x = dx * c - dy * sn, y = dx * sn + dy * c;
  return {x / safe(s.x), y / safe(s.y), (w.z - o.z) / safe(s.z)};
}

Vec3 SceneObject::Position() const {
  return parent_ ? parent_->LocalToWorld(localPosition_) : localPosition_;
}

void SceneObject::SetPosition(Vec3 world) {
  localPosition_ = parent_ ? parent_->WorldToLocal(world) : world;
}

float SceneObject::Rotation() const {
  return parent_ ? parent_->Rotation() + localRotation_ : localRotation_;
}

void SceneObject::SetRotation(float worldDegrees) {
  localRotation_ = parent_ ? worldDegrees - parent_->Rotation() : worldDegrees;
}

Vec3 SceneObject::WorldScale() const {
  if (!parent_) return localScale_;
  const Vec3 p = parent_->WorldScale();
  return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

// Takes one name per step and never backtracks: if the first "A" has no child "B", a second "A" is
// not tried. The loop condition includes the path's end, so an empty path or a trailing slash
// looks for an object with an empty name.
SceneObject* FindPathAmong(std::span<SceneObject* const> top, const std::string& path) {
  std::span<SceneObject* const> level = top;
  SceneObject* current = nullptr;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string segment = path.substr(start, end - start);
    current = nullptr;
    for (SceneObject* o : level)
      if (o->Name() == segment) {
        current = o;
        break;
      }
    if (!current) return nullptr;
    level = current->Children();
    start = end + 1;
  }
  return current;
}

SceneObject* SceneObject::Child(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

SceneObject* SceneObject::FindChild(const std::string& name) const {
  for (auto* c : children_)
    if (c->name_ == name) return c;
  return nullptr;
}

Behaviour* SceneObject::GetBehaviourByTypeName(const std::string& typeName) const {
  const TypeInfo* want = engine_->Types().FindType(typeName);
  if (!want) return nullptr;
  for (auto& b : behaviours_)
    if (b->Info() && b->Info()->IsA(want)) return b.get();
  return nullptr;
}

// The type info and the object must be set before activation, which may run the behaviour's own
// code. Remembered lookups are dropped first as well, since an earlier miss for this type may now
// be wrong.
Behaviour* SceneObject::AttachBehaviour(std::unique_ptr<Behaviour> behaviour,
                                        std::type_index type) {
  behaviour->info_ = TablesOf(engine_->Types()).InfoOf(type);
  behaviour->object_ = this;
  Behaviour* raw = behaviour.get();
  behaviours_.push_back(std::move(behaviour));
  ForgetFoundBehaviours();
  if (inScene_ && shown_) EngineAccess::Graph(*engine_).ActivateBehaviour(*raw);
  return raw;
}

// A base class may sit at an offset inside the behaviour, so the address is adjusted by the
// registered offset. Only when the tables have no answer for this type is the slower cast called.
const void* BehaviourPart(const Behaviour* behaviour, int staticTypeId, BehaviourCast cast) {
  if (!behaviour) return nullptr;
  if (const TypeInfo* info = behaviour->Info()) {
    const std::ptrdiff_t offset = Inside(*info).CastOffset(staticTypeId);
    if (offset == RegisteredType::kNotA) return nullptr;
    if (offset != RegisteredType::kUnknown)
      return reinterpret_cast<const char*>(behaviour) + offset;
  }
  return cast(behaviour);
}

// The result is remembered even when it is null. The id's lowest bit picks one of two slots, so
// ids 4 and 6 displace each other while 4 and 5 are kept side by side.
const void* SceneObject::FindBehaviour(int staticTypeId, BehaviourCast cast) const {
  const void* found = nullptr;
  for (auto& b : behaviours_)
    if ((found = BehaviourPart(b.get(), staticTypeId, cast))) break;
  // What was found is this object's own, looked up through a pointer to const.
  found_[staticTypeId & 1] = {staticTypeId, const_cast<void*>(found)};
  return found;
}

std::string ObjectPathOf(const SceneObject* o) {
  std::string path = o->Name();
  for (const SceneObject* p = o->Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
  return path;
}

}  // namespace engine
