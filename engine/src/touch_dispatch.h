#pragma once

#include "engine/handle.h"
#include "engine/math.h"

namespace engine {

class Engine;
class SceneGraph;
class SceneObject;
struct PointerEvent;

// The topmost shown object whose touch area holds the world point: the
// highest drawing layer, the later one in scene order among equals.
SceneObject* TopTouchAreaAt(const SceneGraph& graph, Vec3 world);

// Where the pointer is and what it pressed: sends presses, entries and
// releases to the touch areas under it.
class TouchDispatch {
public:
  void Dispatch(const PointerEvent& e, Engine& engine);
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
  void Enter(SceneObject* hit);

  bool wentDown_ = false;
  bool held_ = false;
  Vec2 screen_;
  Ref<SceneObject> pressTarget_;
  Ref<SceneObject> hoverTarget_;
};

}  // namespace engine
