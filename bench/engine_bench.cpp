// The engine's own costs: routines, template copies and scene loads.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/engine.h"
#include "engine/registry.h"
#include "game/register_game_types.h"

namespace {

// Owns the benchmark's routines and holds the template to copy.
class BenchHolder : public engine::Behaviour {
public:
  engine::Template fiveObjects;
  int finished = 0;
  engine::Routine TwoFrames() {
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    ++finished;
  }
};

void RegisterBenchTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  game::RegisterGameTypes();
  engine::GlobalRegistry()
      .Type<BenchHolder>("Bench.Holder")
      .Field("fiveObjects", &BenchHolder::fiveObjects);
  engine::GlobalRegistry().Finalize();
}

std::unique_ptr<engine::Engine> MakeEngine() {
  RegisterBenchTypes();
  engine::EngineConfig config;
  config.contentDir = PRICKLE_BENCH_CONTENT_DIR;
  config.extraContentDirs = {PRICKLE_CONTENT_DIR};
  config.echoLog = false;
  auto e = std::make_unique<engine::Engine>(std::move(config));
  e->LoadSceneList();
  return e;
}

BenchHolder* LoadSpawner(engine::Engine& e) {
  if (!e.LoadSceneNow(e.SceneIndex("Spawner"))) return nullptr;
  return e.Find("Spawner")->GetBehaviour<BenchHolder>();
}

// 10,000 routines started (first step inside the call), then resumed frame by
// frame until every one has ended: two resumptions each.
void BM_StartAndResume10000Routines(benchmark::State& state) {
  auto e = MakeEngine();
  BenchHolder* holder = LoadSpawner(*e);
  if (!holder) {
    state.SkipWithError("the bench content does not load");
    return;
  }
  constexpr int kRoutines = 10000;
  for (auto _ : state) {
    holder->finished = 0;
    for (int i = 0; i < kRoutines; ++i) holder->StartRoutine(holder->TwoFrames(), "tick");
    while (holder->finished < kRoutines) e->Step(1.0f / 60);
  }
  state.SetItemsProcessed(state.iterations() * kRoutines);
}
BENCHMARK(BM_StartAndResume10000Routines)->Unit(benchmark::kMillisecond);

// One copy of a five-object template made and destroyed; the memory is
// reclaimed by a frame every 256 copies.
void BM_MakeFromTemplateOf5Objects(benchmark::State& state) {
  auto e = MakeEngine();
  BenchHolder* holder = LoadSpawner(*e);
  if (!holder || !holder->fiveObjects.IsSet()) {
    state.SkipWithError("the bench content does not load");
    return;
  }
  int made = 0;
  for (auto _ : state) {
    engine::SceneObject* o = e->MakeFromTemplate(holder->fiveObjects, {1, 2, 0}, 0);
    benchmark::DoNotOptimize(o);
    e->Destroy(o);
    if (++made % 256 == 0) e->Step(1.0f / 60);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MakeFromTemplateOf5Objects)->Unit(benchmark::kMicrosecond);

// Loading a 100-object scene whose file is already compiled: the old copy is
// destroyed, a new one made, created and started.
void BM_Load100ObjectScene(benchmark::State& state) {
  auto e = MakeEngine();
  const int index = e->SceneIndex("Hundred");
  if (!e->LoadSceneNow(index)) {
    state.SkipWithError("the bench content does not load");
    return;
  }
  for (auto _ : state) {
    e->LoadSceneNow(index);
    benchmark::DoNotOptimize(e->LiveObjectCount());
  }
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_Load100ObjectScene)->Unit(benchmark::kMicrosecond);

// The same from a fresh engine: reading the scene list and the file, parsing
// and compiling it, then loading it.
void BM_Load100ObjectSceneFromFile(benchmark::State& state) {
  for (auto _ : state) {
    auto e = MakeEngine();
    if (!e->LoadSceneNow(e->SceneIndex("Hundred"))) {
      state.SkipWithError("the bench content does not load");
      return;
    }
    benchmark::DoNotOptimize(e->LiveObjectCount());
  }
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_Load100ObjectSceneFromFile)->Unit(benchmark::kMicrosecond);

// A scene list of 400,000 empty entries (1.2 MB), read by a fresh engine: the
// whole file is parsed before its first entry is refused, so this is the
// cost of reading a long content file.
void BM_ReadLongSceneList(benchmark::State& state) {
  RegisterBenchTypes();
  namespace fs = std::filesystem;
  std::string pattern = (fs::temp_directory_path() / "prickle-bench-XXXXXX").string();
  const fs::path dir = mkdtemp(pattern.data());
  {
    std::ofstream list(dir / "scenes.json");
    list << "{\"scenes\": [{}";
    for (int i = 1; i < 400000; ++i) list << ",{}";
    list << "]}";
  }
  for (auto _ : state) {
    engine::EngineConfig config;
    config.contentDir = dir.string();
    config.echoLog = false;
    engine::Engine e(std::move(config));
    std::string error;
    benchmark::DoNotOptimize(e.LoadSceneList(&error));
  }
  std::error_code ignored;
  fs::remove_all(dir, ignored);
  state.SetBytesProcessed(state.iterations() * 1200000);
}
BENCHMARK(BM_ReadLongSceneList)->Unit(benchmark::kMillisecond);

}  // namespace
