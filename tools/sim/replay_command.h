#pragma once

#include <ostream>

#include "engine/engine.h"
#include "tools/sim/sim_options.h"
#include "tools/simulate/replay_file.h"

namespace sim {

// `prickle-sim play --replay FILE`: reads the replay, takes its scene, seed
// and frame into *o and checks that the level is still the one it was made
// on (its content hash). False with the reason on `err`.
bool PrepareReplay(Options* o, simulate::Replay* replay, std::ostream& err);

// Plays the replay's moves on the level the engine shows and checks that
// they come to the recorded outcome, which it prints on `out`; writes the
// move trace when asked. False with the reason on `err`.
bool RunReplay(engine::Engine& engine, const simulate::Replay& replay, const Options& o,
               std::ostream& out, std::ostream& err);

}  // namespace sim
