#pragma once

#include "engine/engine.h"

namespace sdl {

// A drag from one piece of the board onto its neighbour, in view pixels.
struct Drag {
  engine::Vec2 from, to;
};

// Picks a drag for the frame-cost bench, the way a player would: the pieces
// are the touchable objects under the scene object named "GameGrid", their
// colour is the picture they show, and a swap that lines up three of one
// picture is preferred over any other neighbour swap. False when the scene
// has no board with two neighbouring pieces.
bool PlanDrag(const engine::Engine& engine, engine::Random& rng, Drag* drag);

}  // namespace sdl
