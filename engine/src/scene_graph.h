#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/registry.h"
#include "engine/scene_object.h"
#include "engine/src/scratch_lists.h"

namespace engine {

class Behaviour;
class Engine;
class Log;
class Scheduler;
struct Template;

// The object a path "A/B/C" names, starting among `top`: the first of each
// name at each step, hidden objects included; null when a step is missing.
SceneObject* FindPathAmong(std::span<SceneObject* const> top, const std::string& path);

// The objects of the running scene and the prototypes of its content: making,
// copying, showing, hiding and destroying them, the behaviours' steps
// (creation, show, start, frame calls) in execution order, and the lookups.
// Owned by the engine; the loader and the copier reach it through
// EngineAccess.
class SceneGraph {
public:
  // A start step that makes objects whose start steps make objects... stops
  // after this many rounds in one go; the rest wait for the next frame.
  static constexpr int kMaxStartRounds = 64;

  SceneGraph(Engine& engine, Scheduler& scheduler, Log& log);
  ~SceneGraph();

  // ---- the running scene ----
  const std::vector<SceneObject*>& Roots() const { return roots_; }
  std::size_t LiveObjectCount() const { return liveObjects_; }
  // Makes the scene's objects from its compiled prototypes and runs the
  // creation steps, then the start steps.
  void BuildFrom(const std::vector<SceneObject*>& prototypes);
  // Destroys every object of the scene and reclaims them.
  void Clear();

  SceneObject* MakeFromTemplate(const Template& t, Vec3 worldPosition, float rotation,
                                SceneObject* parent);
  SceneObject* CreateObject(const std::string& name, SceneObject* parent);
  void Destroy(SceneObject* object);
  bool Renew(SceneObject* object);

  // ---- lookups (shown objects, in scene order) ----
  SceneObject* Find(const std::string& name) const;
  SceneObject* FindTagged(const std::string& tag) const;
  std::vector<SceneObject*> FindAllTagged(const std::string& tag) const;
  SceneObject* FindByPath(const std::string& path) const;
  // Calls visit on every shown object in scene order until it returns true.
  template <class Visit>
  bool WalkShown(Visit&& visit) const {
    return WalkShownAmong(roots_, visit);
  }

  // ---- the behaviours' steps ----
  void RunPendingStarts();
  void RunFrameCalls();
  void ReclaimDestroyed();
  // An object became shown (with the shown part of its tree), or hidden.
  void Show(SceneObject& root);
  void Hide(SceneObject& root);
  // Creation (first time), show, queued start and frame calls of one behaviour.
  void ActivateBehaviour(Behaviour& b);

  // ---- for the loader and the copier ----
  SceneObject* NewObject(bool prototype);
  SceneObject* CloneTree(const SceneObject& prototype, SceneObject* parent, bool asPrototype);
  // Copies several top-level trees at once (a whole scene), so references from
  // one tree into another point at the copies too. As prototypes, the copies
  // stay outside the scene (a preview's own) until DeletePrototypeTree.
  std::vector<SceneObject*> CloneForest(const std::vector<SceneObject*>& prototypes,
                                        bool asPrototypes = false);
  void DeletePrototypeTree(SceneObject* root);
  void AdoptClone(SceneObject* object, SceneObject* parent, bool activeFlag);
  void AdoptBehaviourClone(SceneObject* object, std::unique_ptr<Behaviour> b, const TypeInfo* info);
  void DetachFromScene(SceneObject* object);
  // How many objects of the scene bear each tag, so a search for a tag that
  // nobody bears (the hint markers, most of the time) costs nothing.
  void CountTag(const std::string& tag, int delta);

private:
  template <class List, class Visit>
  static bool WalkShownAmong(const List& list, Visit& visit) {
    for (SceneObject* o : list) {
      if (!o->IsShown()) continue;
      if (visit(o)) return true;
      if (WalkShownAmong(o->Children(), visit)) return true;
    }
    return false;
  }
  void CloneInto(const SceneObject& proto, SceneObject* parent, bool asPrototype, RemapContext& rc,
                 std::vector<SceneObject*>& made);
  void ShowTrees(SceneObject* const* roots, std::size_t count);
  void AddFrameCaller(Behaviour* b);
  bool NobodyBears(const std::string& tag) const;

  Engine& engine_;
  Scheduler& scheduler_;
  Log& log_;
  std::vector<SceneObject*> roots_;
  std::vector<SceneObject*> destroyed_;
  std::vector<Behaviour*> pendingStarts_;
  std::vector<Behaviour*> frameCallers_;
  bool frameCallersDirty_ = false;
  std::size_t liveObjects_ = 0;
  std::unordered_map<std::string, int> tagCounts_;
  RemapContext cloneRemap_;
  std::vector<SceneObject*> cloneMade_;
  std::uint64_t nextSequence_ = 1;
  ScratchLists<SceneObject*> objectLists_;
  ScratchLists<Behaviour*> behaviourLists_;
};

}  // namespace engine
