// The behaviours' steps: creation and show when an object is shown, hide,
// the start steps and the frame calls, each in execution order.
#include <algorithm>
#include <string>

#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/src/registry_internal.h"
#include "engine/src/scene_graph.h"
#include "engine/src/scheduler.h"

namespace engine {

namespace {

int OrderOf(const Behaviour* b) { return Inside(*b->Info()).executionOrder; }

// Lower execution order first; equal orders keep the list's order (tree order
// at creation, so a parent's behaviours come before its children's).
bool RunsEarlier(const Behaviour* a, const Behaviour* b) { return OrderOf(a) < OrderOf(b); }

// Lower execution order first; equal orders by when their objects were made.
bool RunsEarlierThenOlder(const Behaviour* a, const Behaviour* b) {
  if (OrderOf(a) != OrderOf(b)) return OrderOf(a) < OrderOf(b);
  return a->Object().Sequence() < b->Object().Sequence();
}

// A stable sort that allocates nothing for the short lists most objects have.
template <class Less>
void SortStable(std::vector<Behaviour*>& list, Less less) {
  if (list.size() > 32) {
    std::stable_sort(list.begin(), list.end(), less);
    return;
  }
  for (size_t i = 1; i < list.size(); ++i) {
    Behaviour* b = list[i];
    size_t j = i;
    // An equal neighbour stops the shift, which keeps the sort stable: orders 0a, 5, 0b become 0a,
    // 0b, 5.
    for (; j > 0 && less(b, list[j - 1]); --j) list[j] = list[j - 1];
    list[j] = b;
  }
}

}  // namespace

void SceneGraph::ShowTrees(SceneObject* const* roots, std::size_t count) {
  ScratchLists<Behaviour*>::Lease listLease(behaviourLists_);
  ScratchLists<SceneObject*>::Lease stackLease(objectLists_);
  std::vector<Behaviour*>& list = *listLease;
  std::vector<SceneObject*>& stack = *stackLease;
  // Pushed last to first so that the first root is popped first; children go the same way, which
  // gives tree order with parents before children.
  for (std::size_t i = count; i-- > 0;) stack.push_back(roots[i]);
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    const bool parentShown = o->parent_ ? o->parent_->shown_ : true;
    // A tree under a hidden parent stays hidden, and an object already shown is skipped, so a root
    // listed twice is collected once.
    if (!o->activeFlag_ || !parentShown || o->shown_) continue;
    o->shown_ = true;
    for (auto& b : o->behaviours_) list.push_back(b.get());
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
  }
  SortStable(list, RunsEarlier);
  // Steps run only after all the trees are marked and sorted. An earlier step may hide or destroy
  // a later object, hence the check before each.
  for (Behaviour* b : list)
    if (!b->Object().IsDestroyed() && b->Object().shown_) ActivateBehaviour(*b);
}

void SceneGraph::Show(SceneObject& root) {
  SceneObject* one = &root;
  ShowTrees(&one, 1);
}

void SceneGraph::Hide(SceneObject& root) {
  ScratchLists<SceneObject*>::Lease changedLease(objectLists_);
  ScratchLists<SceneObject*>::Lease stackLease(objectLists_);
  std::vector<SceneObject*>& changed = *changedLease;
  std::vector<SceneObject*>& stack = *stackLease;
  stack.push_back(&root);
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    if (!o->shown_) continue;
    o->shown_ = false;
    changed.push_back(o);
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
  }
  // Every object is marked hidden before the first OnHide, so a step that looks at others in the
  // tree sees them hidden too. An object's routines stop before its own OnHide.
  for (SceneObject* o : changed) {
    scheduler_.StopAllOf(*o);
    for (auto& b : o->behaviours_)
      if (b->created_) b->OnHide();
  }
}

void SceneGraph::ActivateBehaviour(Behaviour& b) {
  SceneObject& o = b.Object();
  if (!b.created_) {
    // Set before the call, so showing the object again from inside OnCreate does not create it
    // twice.
    b.created_ = true;
    b.OnCreate();
  }
  // OnCreate may have hidden or destroyed the object; then it gets no OnShow and no start step
  // now.
  if (o.IsDestroyed() || !o.shown_) return;
  b.OnShow();
  if (!b.started_ && !b.startQueued_) {
    b.startQueued_ = true;
    pendingStarts_.push_back(&b);
  }
  AddFrameCaller(&b);
}

void SceneGraph::RunPendingStarts() {
  int rounds = 0;
  while (!pendingStarts_.empty()) {
    // Each round takes the starts queued during the one before. The limit ends a chain in which
    // start steps keep making objects with start steps; what is left stays queued.
    if (rounds++ == kMaxStartRounds) {
      log_.Write("Scene-ready steps went on making objects with scene-ready steps for " +
                 std::to_string(kMaxStartRounds) + " rounds; " +
                 std::to_string(pendingStarts_.size()) + " start steps wait for the next frame");
      return;
    }
    ScratchLists<Behaviour*>::Lease batchLease(behaviourLists_);
    std::vector<Behaviour*>& batch = *batchLease;
    // The swap empties the queue, so OnSceneReady can queue new starts while this batch is walked.
    batch.swap(pendingStarts_);
    SortStable(batch, RunsEarlierThenOlder);
    for (Behaviour* b : batch) {
      // Cleared even when the step is then skipped, so that ActivateBehaviour can queue a hidden
      // object's start again.
      b->startQueued_ = false;
      if (b->Object().IsDestroyed() || b->started_) continue;
      // A hidden object keeps its start step for when it is shown again.
      if (!b->Object().shown_) continue;
      b->started_ = true;
      b->OnSceneReady();
    }
  }
}

void SceneGraph::AddFrameCaller(Behaviour* b) {
  // A behaviour stays in the list while hidden; the flag keeps a second show from adding it twice.
  if (b->frameCalled_ || !b->info_ || !Inside(*b->info_).hasFrameCall) return;
  if (Inside(*b->info_).frameCallOnlyShows && !engine_.Drawn()) return;
  b->frameCalled_ = true;
  frameCallers_.push_back(b);
  frameCallersDirty_ = true;
}

void SceneGraph::RunFrameCalls() {
  if (frameCallersDirty_) {
    SortStable(frameCallers_, RunsEarlierThenOlder);
    frameCallersDirty_ = false;
  }
  // Callers added during the walk wait for the next frame, which sorts them in first. An index
  // stays good when push_back moves the list's storage.
  const size_t count = frameCallers_.size();
  for (size_t i = 0; i < count; ++i) {
    Behaviour* b = frameCallers_[i];
    SceneObject& o = b->Object();
    if (o.IsDestroyed() || !o.shown_ || !b->started_) continue;
    b->OnFrame();
  }
}

void SceneGraph::ReclaimDestroyed() {
  if (destroyed_.empty()) return;
  auto isDestroyed = [](Behaviour* b) { return b->Object().IsDestroyed(); };
  // Both lists must drop these pointers before the deletes below, since the test reads the object.
  // Removal keeps the order, so no new sort is needed.
  frameCallers_.erase(std::remove_if(frameCallers_.begin(), frameCallers_.end(), isDestroyed),
                      frameCallers_.end());
  pendingStarts_.erase(std::remove_if(pendingStarts_.begin(), pendingStarts_.end(), isDestroyed),
                       pendingStarts_.end());
  ScratchLists<SceneObject*>::Lease doomedLease(objectLists_);
  ScratchLists<SceneObject*>::Lease stackLease(objectLists_);
  std::vector<SceneObject*>& doomed = *doomedLease;
  std::vector<SceneObject*>& stack = *stackLease;
  doomed.swap(destroyed_);
  for (SceneObject* root : doomed) {
    stack.push_back(root);
    while (!stack.empty()) {
      SceneObject* o = stack.back();
      stack.pop_back();
      // Children are pushed before the delete, as the child list goes with its object.
      for (auto* c : o->children_) stack.push_back(c);
      delete o;
    }
  }
}

}  // namespace engine
