#pragma once

#include <vector>

#include "engine/handle.h"
#include "engine/math.h"
#include "engine/pointer_gestures.h"

namespace engine {

class Engine;
class SceneGraph;
class SceneObject;

// The topmost shown object whose touch area holds the world point: the
// highest drawing layer, the later one in scene order among equals.
SceneObject* TopTouchAreaAt(const SceneGraph& graph, Vec3 world);

// The frame's input stage: where the pointer is and what it pressed. Each
// raw event's point is tested once, goes through the game's gestures when it
// has some, and the touches that come out send presses, entries and
// releases to the touch areas they land on.
class TouchDispatch {
public:
  void Take(const PointerEvent& raw, PointerGestures* gestures, Engine& engine);
  void BeginFrame() { wentDown_ = false; }
  void Forget() {
    pressTarget_ = nullptr;
    hoverTarget_ = nullptr;
  }

  bool WentDown() const { return wentDown_; }
  bool Held() const { return held_; }
  Vec2 Screen() const { return screen_; }
  // The object the pointer is over, for buttons that need release-over.
  SceneObject* HoverTarget() const { return hoverTarget_.Get(); }

private:
  void Dispatch(const PointerEvent& e, SceneObject* hit);
  void Enter(SceneObject* hit);

  bool wentDown_ = false;
  bool held_ = false;
  Vec2 screen_;
  Ref<SceneObject> pressTarget_;
  Ref<SceneObject> hoverTarget_;
  std::vector<Touch> touches_;  // the gestures' answer to one raw event
};

}  // namespace engine
