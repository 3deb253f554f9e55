#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/simulate/play.h"

namespace simulate {

// Told now and then, from the calling thread, how many plays are done.
using ProgressFn = std::function<void(int done, int total)>;

// Plays the level `plays` times on `jobs` threads, each with an engine of
// its own. Play i always gets PlaySeed(seed, i) and lands at index i, so the
// results do not depend on `jobs`. False with the first failing play's
// problem lines in *error when a play could not start.
bool RunPlays(const PlaySetup& setup, int plays, std::uint64_t seed, int jobs,
              std::vector<PlayResult>* results, std::string* error,
              const ProgressFn& progress = nullptr);

}  // namespace simulate
