// The level simulator's throughput: whole plays of a moves level of 20 moves
// on a 9x9 board (from load to results screen), on one thread and on many.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "game/register_game_types.h"
#include "tools/simulate/run_plays.h"

#ifndef PRICKLE_CONTENT_DIR
#define PRICKLE_CONTENT_DIR "content"
#endif

namespace {

simulate::PlaySetup TwentyMoves() {
  game::RegisterGameTypes();
  simulate::PlaySetup setup;
  setup.contentDir = std::string(PRICKLE_CONTENT_DIR) + "/../tests/content/simulate";
  setup.extraContentDirs = {PRICKLE_CONTENT_DIR};
  setup.scene = "Level01";
  return setup;
}

// Each iteration plays 8 levels per job, so every thread has the same work
// whatever the job count; items per second are plays per second.
void SimulatePlays(benchmark::State& state) {
  const simulate::PlaySetup setup = TwentyMoves();
  const int jobs = static_cast<int>(state.range(0));
  const int plays = 8 * jobs;
  std::vector<simulate::PlayResult> results;
  std::uint64_t seed = 1;
  long long moves = 0;
  for (auto _ : state) {
    std::string error;
    if (!simulate::RunPlays(setup, plays, seed++, jobs, &results, &error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    for (const simulate::PlayResult& r : results) moves += r.botMoves;
  }
  state.SetItemsProcessed(state.iterations() * plays);
  state.counters["moves/s"] =
      benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kIsRate);
}

void JobCounts(benchmark::internal::Benchmark* b) {
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  for (int jobs = 1; jobs < cores; jobs *= 2) b->Arg(jobs);
  b->Arg(cores);
}

}  // namespace

BENCHMARK(SimulatePlays)->Apply(JobCounts)->UseRealTime()->Unit(benchmark::kMillisecond);
