// The hint search on a board without moves: the full scan finds nothing, so
// the search resets the board (every piece cleared and scored, the refill
// started). The level simulator pays this after every fill that leaves no move.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "board/game_grid.h"
#include "board/hint_search.h"
#include "engine/engine.h"
#include "game/register_game_types.h"

namespace {

namespace fs = std::filesystem;

// A scene with a hidden 9 x 9 board over the game's own templates, written to
// a scratch folder once per run.
const std::string& HintBenchContentDir() {
  static const std::string dir = [] {
    const fs::path root = fs::temp_directory_path() / "prickle-hint-bench";
    fs::create_directories(root / "scenes");
    std::ofstream(root / "scenes.json")
        << R"({"scenes": [{"name": "HintBench", "file": "scenes/HintBench.json"}]})";
    std::ofstream(root / "scenes" / "HintBench.json") << R"({"objects": [
  {"name": "Level", "behaviours": [{"type": "Match3.Level", "gameGrid": "GameGrid"}]},
  {"name": "GameGrid", "active": false, "behaviours": [{
    "type": "Match3.GameGrid", "fillTime": 0.1, "fillPouse": 0.5, "level": "Level",
    "backgroundPrefab": "templates/board/background_tile.json",
    "shineClue": "templates/fx/shine.json",
    "piecePrefabs": [
      {"type": "Empty", "prefab": "templates/board/empty.json"},
      {"type": "Normal", "prefab": "templates/board/normal.json"}
    ]}]}
]})";
    return root.string();
  }();
  return dir;
}

// Colours by (x + y) % 3: every row and column runs R G B R G B..., so no swap
// of two neighbours lines up three.
std::string NoMoveBoard9x9() {
  const char colours[] = "RGB";
  std::string text;
  for (int y = 0; y < 9; ++y) {
    if (y > 0) text += '/';
    for (int x = 0; x < 9; ++x) text += colours[(x + y) % 3];
  }
  return text;
}

Match3::GameGrid* BuildBoard(engine::Engine& e, const std::string& text) {
  if (!e.LoadSceneNow(e.SceneIndex("HintBench"))) return nullptr;
  engine::SceneObject* object = e.FindByPath("GameGrid");
  auto* grid = object->GetBehaviour<Match3::GameGrid>();
  grid->initialPiecesText = text;
  object->SetActive(true);
  return grid;
}

// An engine over the bench's own scene, quiet as in the level simulator.
std::unique_ptr<engine::Engine> HintBenchEngine() {
  game::RegisterGameTypes();
  engine::EngineConfig config;
  config.contentDir = HintBenchContentDir();
  config.extraContentDirs = {PRICKLE_CONTENT_DIR};
  config.echoLog = false;
  config.keepLog = false;
  auto e = std::make_unique<engine::Engine>(std::move(config));
  e->LoadSceneList();
  return e;
}

void HintSearchNoMove(benchmark::State& state) {
  auto engine = HintBenchEngine();
  engine::Engine& e = *engine;
  const std::string board = NoMoveBoard9x9();
  for (auto _ : state) {
    state.PauseTiming();
    Match3::GameGrid* grid = BuildBoard(e, board);
    state.ResumeTiming();
    if (!grid) {
      state.SkipWithError("the hint bench scene does not load");
      break;
    }
    grid->clue();
    benchmark::DoNotOptimize(grid->IsFilling());
  }
}
BENCHMARK(HintSearchNoMove)->Unit(benchmark::kMicrosecond);

// The scan alone, for comparison: the only move sits in the last rows, so
// nearly every cell is tested before three shines go up.
void HintSearchLateMove(benchmark::State& state) {
  auto engine = HintBenchEngine();
  engine::Engine& e = *engine;
  std::string board = NoMoveBoard9x9();
  board.back() = 'B';  // (8, 8) blue: (7, 7) down makes a line
  Match3::GameGrid* grid = BuildBoard(e, board);
  if (!grid) {
    state.SkipWithError("the hint bench scene does not load");
    return;
  }
  for (auto _ : state) {
    grid->clue();
    state.PauseTiming();
    grid->destroyShine();
    e.Step(0.0f);
    state.ResumeTiming();
  }
}
BENCHMARK(HintSearchLateMove)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The hint's whole choice on a 9x9 board: reading the cells from the board's
// table and finding the shape, without the shines (objects, timed elsewhere).
void HintChoice9x9(benchmark::State& state) {
  auto engine = HintBenchEngine();
  engine::Engine& e = *engine;
  std::string board = NoMoveBoard9x9();
  board.back() = 'B';  // the only move sits in the last rows
  Match3::GameGrid* grid = BuildBoard(e, board);
  if (!grid) {
    state.SkipWithError("the hint bench scene does not load");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(grid->FindHintShape());
}
BENCHMARK(HintChoice9x9)->Unit(benchmark::kNanosecond);

// The shape search alone on random 9x9 boards of six colours, sixteen cells at once and
// cell by cell.
std::vector<Match3::HintBoard> RandomHintBoards() {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> colour(0, 5), percent(0, 99);
  std::vector<Match3::HintBoard> boards(256);
  for (auto& b : boards) {
    b = {9, 9, std::vector<signed char>(81)};
    for (auto& c : b.cells)
      c = percent(rng) < 8 ? Match3::kNoHintPiece : static_cast<signed char>(colour(rng));
  }
  return boards;
}

void HintShapeByLanes9x9(benchmark::State& state) {
  const auto boards = RandomHintBoards();
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(Match3::FindHint(boards[i++ & 255]));
}
BENCHMARK(HintShapeByLanes9x9)->Unit(benchmark::kNanosecond);

void HintShapeCellByCell9x9(benchmark::State& state) {
  const auto boards = RandomHintBoards();
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(Match3::FindHintCellByCell(boards[i++ & 255]));
}
BENCHMARK(HintShapeCellByCell9x9)->Unit(benchmark::kNanosecond);

}  // namespace
