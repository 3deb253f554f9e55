/*
 * Turns pointer events into behaviour calls on the objects under them. An event is hit-tested,
 * optionally passed through the gestures, and each resulting touch updates the press and hover
 * state before the behaviours hear of it.
 */
#include "engine/src/touch_dispatch.h"

#include <algorithm>
#include <vector>

#include "engine/components.h"
#include "engine/engine.h"
#include "engine/src/scene_graph.h"

namespace engine {

namespace {

// Starts at 0, so negative sort orders count as 0: a lone sprite at -5 gives 0, and with a label
// at 3 gives 3.
int LayerOf(const SceneObject& o) {
  int layer = 0;
  if (auto* s = o.GetBehaviour<Sprite>()) layer = std::max(layer, s->sortOrder);
  if (auto* i = o.GetBehaviour<ImageElement>()) layer = std::max(layer, i->sortOrder);
  if (auto* t = o.GetBehaviour<TextLabel>()) layer = std::max(layer, t->sortOrder);
  return layer;
}

template <class Call>
void SendToObject(SceneObject* o, Call&& call) {
  if (!o) return;
  // Works on a copy because a call may attach behaviours and so change the object's own list. The
  // object is checked again before each call, as the previous one may have hidden or destroyed it.
  std::vector<Behaviour*> list;
  for (auto& b : o->Behaviours()) list.push_back(b.get());
  for (Behaviour* b : list) {
    if (o->IsDestroyed() || !o->IsShown()) return;
    if (b->IsCreated()) call(*b);
  }
}

}  // namespace

SceneObject* TopTouchAreaAt(const SceneGraph& graph, Vec3 world) {
  SceneObject* best = nullptr;
  int bestLayer = 0;
  graph.WalkShown([&](SceneObject* o) {
    auto* area = o->GetBehaviour<TouchArea>();
    if (!area || !area->Contains(world)) return false;
    const int layer = LayerOf(*o);
    // Equal layers go to the later object: with layers 2, 5, 5 the second 5 wins. The visitor
    // returns false throughout so that the walk covers the whole scene.
    if (!best || layer >= bestLayer) {
      best = o;
      bestLayer = layer;
    }
    return false;
  });
  return best;
}

void TouchDispatch::Enter(SceneObject* hit) {
  if (hit == hoverTarget_.Get()) return;
  hoverTarget_ = hit;
  SendToObject(hit, [](Behaviour& b) { b.OnPointerEnter(); });
}

void TouchDispatch::Take(const PointerEvent& raw, PointerGestures* gestures, Engine& engine) {
  SceneObject* hit = engine.HitTest(engine.ScreenToWorld(raw.screen));
  if (!gestures || raw.exact) {
    Dispatch(raw, hit);
    return;
  }
  touches_.clear();
  gestures->Feed(engine, raw, hit, &touches_);
  // A touch without a known hit is tested only when its turn comes, so it sees what earlier
  // touches changed.
  for (const Touch& t : touches_)
    Dispatch(t.event,
             t.hitKnown ? t.hit.Get() : engine.HitTest(engine.ScreenToWorld(t.event.screen)));
}

void TouchDispatch::Dispatch(const PointerEvent& e, SceneObject* hit) {
  screen_ = e.screen;
  switch (e.kind) {
    case PointerEvent::Kind::Down: {
      // Stays set until BeginFrame, so a press and release within one frame is still noticed.
      wentDown_ = true;
      held_ = true;
      Enter(hit);
      pressTarget_ = hit;
      SendToObject(hit, [](Behaviour& b) { b.OnPointerDown(); });
      break;
    }
    case PointerEvent::Kind::Move:
      Enter(hit);
      break;
    case PointerEvent::Kind::Up: {
      held_ = false;
      // Set before the release is sent, so a handler can compare the object under the pointer with
      // itself. The release goes to the object that was pressed, wherever the pointer is now.
      hoverTarget_ = hit;
      SceneObject* target = pressTarget_.Get();
      pressTarget_ = nullptr;
      SendToObject(target, [](Behaviour& b) { b.OnPointerUp(); });
      hoverTarget_ = nullptr;  // a lifted finger hovers over nothing
      break;
    }
  }
}

}  // namespace engine
