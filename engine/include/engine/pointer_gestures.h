#pragma once

#include <vector>

#include "engine/engine.h"
#include "engine/random.h"

namespace engine {

// What the game makes of a finger's path before the engine hit-tests it. A
// back end feeds every raw press, move and lift of the mouse or a finger in
// view pixels and hands the engine what comes out; the game supplies the
// gestures (a drag that overshoots its neighbour, tap-then-tap), so no back
// end has to know what a board is.
class PointerGestures {
public:
  virtual ~PointerGestures() = default;
  // One raw event of finger `finger` (the mouse is finger 0); the pointer
  // events the engine should get are appended to `out`.
  virtual void Feed(Engine& engine, const PointerEvent& raw, int finger,
                    std::vector<PointerEvent>* out) = 0;
  // A drag a player could make now, from one point of the view to another,
  // for benchmarks and the page's test; false when the scene has none.
  virtual bool SuggestDrag(Engine& engine, Random& choices, Vec2* from, Vec2* to) = 0;
};

}  // namespace engine
