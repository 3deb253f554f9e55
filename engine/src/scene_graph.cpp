/*
 * Ends, renews and finds the objects of a scene. Destroy takes a tree out of the scene at once but
 * leaves its memory to ReclaimDestroyed, through destroyed_. The parent links, roots_, tagCounts_
 * and liveObjects_ together describe the live scene, so a change to one usually needs the others
 * kept in step. Lookups by name and tag walk shown objects, while paths start from roots_.
 */
#include "engine/src/scene_graph.h"

#include <algorithm>

#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/src/scheduler.h"

namespace engine {

SceneGraph::SceneGraph(Engine& engine, Scheduler& scheduler, Log& log)
    : engine_(engine), scheduler_(scheduler), log_(log), cloneRemap_(engine.Types()) {}

SceneGraph::~SceneGraph() { Clear(); }

void SceneGraph::Clear() {
  // A copy, because Destroy removes each object from roots_ during the loop.
  const std::vector<SceneObject*> roots = roots_;
  for (SceneObject* r : roots) Destroy(r);
  ReclaimDestroyed();
  pendingStarts_.clear();
}

// Ends the life of the whole subtree now but queues only its top. Hide comes first, while the
// tokens are still alive. A child destroyed earlier was detached from its parent, so it is not
// counted down twice.
void SceneGraph::Destroy(SceneObject* object) {
  if (!object || object->IsDestroyed() || object->IsPrototype() || !object->inScene_) return;
  if (object->shown_) Hide(*object);
  ScratchLists<SceneObject*>::Lease stackLease(objectLists_);
  std::vector<SceneObject*>& stack = *stackLease;
  stack.push_back(object);
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    scheduler_.StopAllOf(*o);
    o->token_->alive = false;
    for (const std::string& t : o->tags_) CountTag(t, -1);
    --liveObjects_;
    for (auto* c : o->children_) stack.push_back(c);
  }
  DetachFromScene(object);
  object->parent_ = nullptr;
  destroyed_.push_back(object);
}

// Lets a shown, childless object pass for a new one: holders of the old token see it dead, and it
// takes a new sequence_ and the last place among its siblings, so renewing A turns [A, B, C] into
// [B, C, A]. False means nothing was changed.
bool SceneGraph::Renew(SceneObject* object) {
  if (!object || object->IsDestroyed() || object->IsPrototype() || !object->inScene_ ||
      !object->shown_ || !object->children_.empty())
    return false;
  // A behaviour called every frame keeps its place in the frame calls by age:
  // such an object is destroyed and copied as before.
  for (const auto& b : object->behaviours_)
    if (b->frameCalled_) return false;
  scheduler_.StopAllOf(*object);
  object->token_->alive = false;
  object->token_->Release();
  object->token_ = new LifeToken();
  object->sequence_ = nextSequence_++;
  SceneObject* parent = object->parent_;
  DetachFromScene(object);
  AdoptClone(object, parent, object->activeFlag_);
  return true;
}

namespace {
// From the back: the objects made during play (pieces, particles) are the
// newest children and the ones most often destroyed.
template <class List>
void RemoveFrom(List& list, SceneObject* object) {
  auto it = std::find(list.rbegin(), list.rend(), object);
  // A reverse iterator's base() lies one past its element, hence the step: for index 1 of 3 this
  // gives begin() + 1.
  if (it != list.rend()) list.erase(std::next(it).base());
}
}  // namespace

void SceneGraph::DetachFromScene(SceneObject* object) {
  if (object->parent_)
    RemoveFrom(object->parent_->children_, object);
  else
    RemoveFrom(roots_, object);
}

void SceneGraph::CountTag(const std::string& tag, int delta) { tagCounts_[tag] += delta; }

// An entry may stay at 0 after its last bearer is destroyed, so that counts as none too.
bool SceneGraph::NobodyBears(const std::string& tag) const {
  auto it = tagCounts_.find(tag);
  return it == tagCounts_.end() || it->second <= 0;
}

SceneObject* SceneGraph::Find(const std::string& name) const {
  SceneObject* found = nullptr;
  WalkShown([&](SceneObject* o) {
    if (o->Name() != name) return false;
    found = o;
    return true;
  });
  return found;
}

SceneObject* SceneGraph::FindTagged(const std::string& tag) const {
  if (NobodyBears(tag)) return nullptr;
  SceneObject* found = nullptr;
  WalkShown([&](SceneObject* o) {
    if (!o->HasTag(tag)) return false;
    found = o;
    return true;
  });
  return found;
}

std::vector<SceneObject*> SceneGraph::FindAllTagged(const std::string& tag) const {
  if (NobodyBears(tag)) return {};
  std::vector<SceneObject*> found;
  WalkShown([&](SceneObject* o) {
    if (o->HasTag(tag)) found.push_back(o);
    // False keeps the walk going; Find and FindTagged return true to stop at the first match.
    return false;
  });
  return found;
}

SceneObject* SceneGraph::FindByPath(const std::string& path) const {
  return FindPathAmong(roots_, path);
}

}  // namespace engine
