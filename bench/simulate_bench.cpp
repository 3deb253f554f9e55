// The level simulator's throughput: whole plays of a moves level of 20 moves
// on a 9x9 board (from load to results screen), on one thread and on many.

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "bench/heap_counter.h"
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

namespace {

// The calling thread's processor time.
double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Whole plays of the game's own levels, one after another in one engine as a
// worker of a long run plays them (the content compiled once, before timing),
// with plays per second of this thread's processor time (the figure that does
// not depend on how busy the machine is) and the heap blocks per accepted
// move: Level01 (score, 9x9) and Level15 (obstacles), by the random bot, the
// greedy one, the goal-aware one that plays like a person and the look-ahead one.
void GameLevelPlays(benchmark::State& state, const char* scene, simulate::BotKind bot) {
  game::RegisterGameTypes();
  simulate::PlaySetup setup;
  setup.contentDir = PRICKLE_CONTENT_DIR;
  setup.scene = scene;
  setup.bot.kind = bot;
  simulate::LevelPlayer player(setup);
  simulate::PlayResult result;
  std::string error;
  if (!player.Play(simulate::PlaySeed(1, 0), &result, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  int index = 1;
  long long plays = 0, moves = 0;
  std::uint64_t blocks = 0;
  const double start = ThreadCpuSeconds();
  for (auto _ : state) {
    const std::uint64_t before = bench::HeapBlocksMade();
    if (!player.Play(simulate::PlaySeed(1, index++), &result, &error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    blocks += bench::HeapBlocksMade() - before;
    ++plays;
    moves += result.botMoves;
  }
  const double coreSeconds = ThreadCpuSeconds() - start;
  state.counters["plays/core-s"] =
      benchmark::Counter(static_cast<double>(plays) / (coreSeconds > 0 ? coreSeconds : 1));
  state.counters["heap blocks/move"] =
      benchmark::Counter(static_cast<double>(blocks) / static_cast<double>(moves ? moves : 1));
}
// Level01 (score) and Level15 (obstacles) by the random bot, and the other
// bots on one or both.
const int kLevelPlaysRegistered = [] {
  struct Case {
    const char* name;
    const char* scene;
    simulate::BotKind bot;
  };
  const Case cases[] = {
      {"Level01", "Level01", simulate::BotKind::Random},
      {"Level15", "Level15", simulate::BotKind::Random},
      {"Level01Goal", "Level01", simulate::BotKind::Goal},
      {"Level01Greedy", "Level01", simulate::BotKind::Greedy},
      {"Level15Goal", "Level15", simulate::BotKind::Goal},
      // The strongest bot looks past each of its best moves: it must still play
      // a hundred plays or more per core second.
      {"Level15Lookahead", "Level15", simulate::BotKind::Lookahead},
  };
  for (const Case& c : cases)
    benchmark::RegisterBenchmark((std::string("GameLevelPlays/") + c.name).c_str(), GameLevelPlays,
                                 c.scene, c.bot)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
  return 0;
}();

}  // namespace
