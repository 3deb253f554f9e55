#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/simulate/play.h"

namespace simulate {

// Told now and then, from the calling thread, how many plays are done.
using ProgressFn = std::function<void(int done, int total)>;

// One level with one bot: plays 0 .. plays-1 of the run seeded with `seed`,
// or of them only those of one shard (i % shardCount == shardIndex - 1).
struct PlayTask {
  PlaySetup setup;
  int plays = 0;
  std::uint64_t seed = 1;
  int shardIndex = 1, shardCount = 1;
};

// Plays every task's plays from one queue on `jobs` threads, each with an
// engine of its own (all tasks share the content folders of the first).
// Play i of a task always gets PlaySeed(seed, i); (*results)[t] holds task
// t's plays in the order of their index, so nothing depends on `jobs`. False
// with the first failing play's problem lines in *error when a play could
// not start.
bool RunTasks(const std::vector<PlayTask>& tasks, int jobs,
              std::vector<std::vector<PlayResult>>* results, std::string* error,
              const ProgressFn& progress = nullptr);

// The wall time a task's plays took: from the first one's start to the last
// one's end (a task of a run over many levels shares the run's time).
double WallSecondsOf(const std::vector<PlayResult>& plays);

// One job per core.
int DefaultJobs();

// One task's plays, all of them.
bool RunPlays(const PlaySetup& setup, int plays, std::uint64_t seed, int jobs,
              std::vector<PlayResult>* results, std::string* error,
              const ProgressFn& progress = nullptr);

}  // namespace simulate
