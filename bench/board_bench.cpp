// The board's hot paths: one accepted swap resolved with all its cascades,
// and the sweep for lines that every fill pass runs.

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include "bench/heap_counter.h"
#include "board/game_grid.h"
#include "board/swap_finder.h"
#include "engine/engine.h"
#include "game/register_game_types.h"

#ifndef PRICKLE_CONTENT_DIR
#define PRICKLE_CONTENT_DIR "content"
#endif

namespace {

// A 9x9 board with every obstacle, in the board tests' own content folder.
std::unique_ptr<engine::Engine> BenchEngine() {
  game::RegisterGameTypes();
  engine::EngineConfig config;
  config.contentDir = std::string(PRICKLE_CONTENT_DIR) + "/../tests/content/board";
  config.extraContentDirs = {PRICKLE_CONTENT_DIR};
  config.echoLog = false;
  config.keepLog = false;
  auto e = std::make_unique<engine::Engine>(std::move(config));
  e->LoadSceneList();
  return e;
}

Match3::GameGrid* LoadBoard(engine::Engine& e) {
  if (!e.LoadSceneNow(e.SceneIndex("Bench"))) return nullptr;
  engine::SceneObject* o = e.FindByPath("GameGrid");
  return o ? o->GetBehaviour<Match3::GameGrid>() : nullptr;
}

void StepUntilStill(engine::Engine& e, const Match3::GameGrid& grid) {
  for (int guard = 0; grid.IsFilling() && guard < 60 * 120; ++guard) e.Step(1.0f / 60.0f);
}

// One accepted swap, stepped at 60 frames a second until the board is still.
void ResolveMove(benchmark::State& state) {
  auto e = BenchEngine();
  Match3::GameGrid* grid = LoadBoard(*e);
  if (!grid) {
    state.SkipWithError("the bench scene does not load");
    return;
  }
  StepUntilStill(*e, *grid);
  std::mt19937 bot(7);
  std::int64_t frames = 0, moves = 0;
  std::uint64_t blocks = 0;
  for (auto _ : state) {
    if (moves % 500 == 499) {  // obstacles run out: a fresh board now and then
      state.PauseTiming();
      grid = LoadBoard(*e);
      StepUntilStill(*e, *grid);
      state.ResumeTiming();
    }
    const std::uint64_t blocksBefore = bench::HeapBlocksMade();
    const std::vector<Match3::SwapMove> swaps = Match3::AcceptedSwaps(*grid);
    if (swaps.empty()) {
      grid->DeleteAllPiecse();
    } else {
      const Match3::SwapMove& m = swaps[bot() % swaps.size()];
      grid->PressPiece(grid->PieceAt(m.ax, m.ay));
      grid->EnterPiece(grid->PieceAt(m.bx, m.by));
      grid->ReleasePiece();
    }
    const std::uint64_t before = e->FrameCount();
    StepUntilStill(*e, *grid);
    frames += static_cast<std::int64_t>(e->FrameCount() - before);
    blocks += bench::HeapBlocksMade() - blocksBefore;
    ++moves;
  }
  state.counters["frames/move"] =
      benchmark::Counter(static_cast<double>(frames) / static_cast<double>(moves ? moves : 1));
  state.counters["moves/s"] =
      benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kIsRate);
  state.counters["heap blocks/move"] =
      benchmark::Counter(static_cast<double>(blocks) / static_cast<double>(moves ? moves : 1));
}
BENCHMARK(ResolveMove)->Unit(benchmark::kMicrosecond);

// The sweep for lines: on a still board (argument 0), what every fill pass
// pays at least once, and on the freshly built board, which holds several
// lines (argument 1).
void ClearAllValidMatches(benchmark::State& state) {
  auto e = BenchEngine();
  Match3::GameGrid* grid = LoadBoard(*e);
  if (!grid) {
    state.SkipWithError("the bench scene does not load");
    return;
  }
  const bool withLines = state.range(0) != 0;
  if (!withLines) StepUntilStill(*e, *grid);
  for (auto _ : state) {
    if (withLines) {
      state.PauseTiming();
      grid = LoadBoard(*e);
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(grid->ClearAllValidMatches());
  }
}
BENCHMARK(ClearAllValidMatches)->Arg(0)->Arg(1);

}  // namespace
