#pragma once

// What the game makes of a finger's path: the first part of the engine's
// input stage, which the game registers (Engine::SetPointerGestures).

#include <vector>

#include "engine/engine.h"
#include "engine/handle.h"
#include "engine/random.h"

namespace engine {

// A press, move or lift the engine sends to the touch areas: the gestures'
// answer to a raw event. `hit` is the object under the point when the engine
// tested it already (the raw event's own point, tested once); a touch the
// gestures made at another point is tested where it lands.
struct Touch {
  PointerEvent event;
  bool hitKnown = false;
  Ref<SceneObject> hit;
};

// What the game makes of a finger's path, the first part of the engine's
// input stage. The engine tests each raw event's point once and hands it
// here with what lies under it; the gestures answer with the touches the
// touch areas should get. The game supplies them (a drag that overshoots its
// neighbour, tap-then-tap) and registers them with the engine
// (Engine::SetPointerGestures), so no back end has to know what a board is.
class PointerGestures {
public:
  virtual ~PointerGestures() = default;
  virtual void Feed(Engine& engine, const PointerEvent& raw, SceneObject* hit,
                    std::vector<Touch>* out) = 0;
  // A drag a player could make now, from one point of the view to another,
  // for benchmarks and the page's test; false when the scene has none.
  virtual bool SuggestDrag(Engine& engine, Random& choices, Vec2* from, Vec2* to) = 0;
};

}  // namespace engine
