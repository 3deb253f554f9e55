// Making objects: from nothing, from a template's prototype, and a whole
// scene's trees at once.
#include <algorithm>

#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/src/registry_internal.h"
#include "engine/src/scene_graph.h"

namespace engine {

namespace {
void RemapAll(const std::vector<SceneObject*>& made, const RemapContext& rc) {
  for (SceneObject* o : made)
    for (auto& b : o->Behaviours())
      for (const FieldInfo* f : Inside(*b->Info()).remapFields) f->remap(b.get(), rc);
}
}  // namespace

// Both kinds take a sequence number, but only scene objects enter liveObjects_, which Destroy
// counts down again.
SceneObject* SceneGraph::NewObject(bool prototype) {
  auto* o = new SceneObject(&engine_);
  o->prototype_ = prototype;
  o->inScene_ = !prototype;
  o->sequence_ = nextSequence_++;
  if (!prototype) ++liveObjects_;
  return o;
}

// Works in two passes: CloneInto makes the copies and notes which stands for which, then RemapAll
// points reference fields at the copies. One pass would not do, as a field may refer to an object
// copied later. The root is made first, so it is at the front of the list.
SceneObject* SceneGraph::CloneTree(const SceneObject& prototype, SceneObject* parent,
                                   bool asPrototype) {
  // Copying calls no behaviour code, so one set of work lists serves every copy.
  cloneRemap_.Clear();
  cloneMade_.clear();
  CloneInto(prototype, parent, asPrototype, cloneRemap_, cloneMade_);
  RemapAll(cloneMade_, cloneRemap_);
  return cloneMade_.front();
}

// One RemapContext spans all the trees, so a reference from one top-level object's tree into
// another also lands on the copy. made[first] is the root of the tree just copied.
std::vector<SceneObject*> SceneGraph::CloneForest(const std::vector<SceneObject*>& prototypes,
                                                  bool asPrototypes) {
  RemapContext rc(engine_.Types());
  std::vector<SceneObject*> made, roots;
  for (SceneObject* proto : prototypes) {
    const size_t first = made.size();
    CloneInto(*proto, nullptr, asPrototypes, rc, made);
    roots.push_back(made[first]);
  }
  RemapAll(made, rc);
  return roots;
}

// A parent is made before its children, and children in their listed order, so sequence_ rises in
// that order and siblings keep their places.
void SceneGraph::CloneInto(const SceneObject& proto, SceneObject* parent, bool asPrototype,
                           RemapContext& rc, std::vector<SceneObject*>& made) {
  SceneObject* o = NewObject(asPrototype);
  made.push_back(o);
  // One block per list rather than one per growth step.
  o->tags_.reserve(proto.tags_.size());
  o->behaviours_.reserve(proto.behaviours_.size());
  o->children_.reserve(proto.children_.size());
  o->SetName(proto.Name());
  for (auto& t : proto.Tags()) o->AddTag(t);
  o->SetLocalPosition(proto.LocalPosition());
  o->SetLocalRotation(proto.LocalRotation());
  o->SetLocalScale(proto.LocalScale());
  AdoptClone(o, parent, proto.ActiveFlag());
  for (auto& b : proto.Behaviours())
    AdoptBehaviourClone(o, Inside(*b->Info()).clone(*b), b->Info());
  rc.Add(&proto, o);
  for (SceneObject* c : proto.Children()) CloneInto(*c, o, asPrototype, rc, made);
}

// A prototype without a parent enters no list here, so the caller must keep the pointer to delete
// it later.
void SceneGraph::AdoptClone(SceneObject* o, SceneObject* parent, bool activeFlag) {
  o->activeFlag_ = activeFlag;
  o->parent_ = parent;
  if (parent)
    parent->children_.push_back(o);
  else if (o->inScene_)
    roots_.push_back(o);
}

void SceneGraph::AdoptBehaviourClone(SceneObject* o, std::unique_ptr<Behaviour> b,
                                     const TypeInfo* info) {
  b->info_ = info;
  b->object_ = o;
  // The copy begins its life unstarted, whatever state the source was in.
  b->created_ = b->started_ = b->startQueued_ = b->frameCalled_ = false;
  o->behaviours_.push_back(std::move(b));
  o->ForgetFoundBehaviours();
}

// Meant for the root of a prototype tree: it neither unlinks that root from a parent or roots_ nor
// lowers liveObjects_.
void SceneGraph::DeletePrototypeTree(SceneObject* root) {
  if (!root) return;
  for (SceneObject* c : root->children_) DeletePrototypeTree(c);
  root->children_.clear();
  delete root;
}

// Every tree is copied and its references remapped before any is shown, so nothing appears while
// its fields still point at prototypes.
void SceneGraph::BuildFrom(const std::vector<SceneObject*>& prototypes) {
  const std::vector<SceneObject*> newRoots = CloneForest(prototypes);
  ShowTrees(newRoots.data(), newRoots.size());
  RunPendingStarts();
}

SceneObject* SceneGraph::MakeFromTemplate(const Template& t, Vec3 worldPosition, float rotation,
                                          SceneObject* parent) {
  if (!t.IsSet()) return nullptr;
  if (parent && (parent->IsDestroyed() || parent->IsPrototype())) return nullptr;
  SceneObject* o = CloneTree(*t.Prototype(), parent, false);
  // World values depend on the parent, which CloneTree has linked by now, and they are set before
  // Show so that the object appears in its final place.
  o->SetPosition(worldPosition);
  o->SetRotation(rotation);
  // A copy that is inactive or under a hidden parent stays in the tree unshown.
  if (o->activeFlag_ && (!parent || parent->shown_)) Show(*o);
  return o;
}

SceneObject* SceneGraph::CreateObject(const std::string& name, SceneObject* parent) {
  SceneObject* o = NewObject(false);
  o->SetName(name);
  AdoptClone(o, parent, true);
  if (!parent || parent->shown_) Show(*o);
  return o;
}

}  // namespace engine
