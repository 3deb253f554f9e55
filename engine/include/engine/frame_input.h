#pragma once

// What a back end hands the engine each frame: the real time since the last
// frame and the raw presses, moves and lifts it heard.

#include <vector>

#include "engine/math.h"

namespace engine {

// One frame's worth of input from a back end: raw presses, moves and lifts.
struct PointerEvent {
  enum class Kind { Down, Move, Up };
  Kind kind = Kind::Down;
  Vec2 screen;     // pixels, origin top-left
  int finger = 0;  // which finger; the mouse is 0
  // A tool's press at an exact point (a script's `press @Piece`): it goes to
  // the touch areas as it is, past the game's gestures.
  bool exact = false;
};

struct FrameInput {
  float dt = 1.0f / 60.0f;  // real seconds since the previous frame
  std::vector<PointerEvent> pointer;
};

}  // namespace engine
