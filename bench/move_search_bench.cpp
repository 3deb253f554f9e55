// The simulator bots' move search on 9x9 boards: every swap the board takes,
// with the pieces each clears, sixteen cells at once and one swap at a time,
// on random still boards and on boards the game's levels deal.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "board/game_grid.h"
#include "engine/engine.h"
#include "game/register_game_types.h"
#include "tools/simulate/bot.h"
#include "tools/simulate/grid_view.h"
#include "tools/simulate/move_finder.h"

namespace {

using simulate::BoardView;
using simulate::CellView;

// Still boards as the game leaves them between moves: six colours and no
// line of three, a few obstacles and holes, now and then a row, column or
// rainbow piece.
std::vector<BoardView> StillBoards9x9() {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> colour(0, 5), percent(0, 99);
  std::vector<BoardView> boards(256);
  for (BoardView& b : boards) {
    b = {9, 9, std::vector<CellView>(81)};
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 9; ++x) {
        CellView& c = b.At(x, y);
        const int roll = percent(rng);
        if (roll < 4) {
          c = CellView{false, false, -1, false, true, 2};  // a bubble
          continue;
        }
        if (roll < 6) continue;  // a hole
        if (roll < 7) {
          c = CellView{true, true, 6, true, true, 5};  // a rainbow
          continue;
        }
        // A colour that does not complete a line to the left or above.
        const auto same = [&b](int cx, int cy, int k) {
          return cx >= 0 && cy >= 0 && b.At(cx, cy).colored && b.At(cx, cy).color == k;
        };
        int k = colour(rng);
        while ((same(x - 1, y, k) && same(x - 2, y, k)) || (same(x, y - 1, k) && same(x, y - 2, k)))
          k = colour(rng);
        c = CellView{true, true, k, false, true, roll < 10 ? 3 + roll % 2 : 1};
      }
  }
  return boards;
}

// The first still boards of the game's own 9x9 levels, dealt from several
// seeds, as the bots meet them.
std::vector<BoardView> DealtBoards9x9() {
  game::RegisterGameTypes();
  std::vector<BoardView> boards;
  for (const char* level : {"Level03", "Level04", "Level06", "Level08", "Level09", "Level10",
                            "Level11", "Level12", "Level13"})
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
      engine::EngineConfig config;
      config.contentDir = PRICKLE_CONTENT_DIR;
      config.seed = seed;
      config.echoLog = false;
      config.keepLog = false;
      engine::Engine e(std::move(config));
      if (!e.LoadSceneList() || !e.LoadSceneNow(e.SceneIndex(level))) continue;
      engine::SceneObject* object = e.FindByPath("GameGrid");
      auto* grid = object ? object->GetBehaviour<Match3::GameGrid>() : nullptr;
      if (!grid) continue;
      for (int frame = 0; grid->IsFilling() && frame < 6000; ++frame) e.Step(1.0f / 60.0f);
      if (!grid->IsFilling()) boards.push_back(simulate::ViewOf(*grid));
    }
  return boards;
}

using Search = std::vector<simulate::Move> (*)(const BoardView&);

// The same boards for both searches; the moves a board offers on average
// shown beside the time.
void TimeSearch(benchmark::State& state, const std::vector<BoardView>& boards, Search search) {
  if (boards.empty()) {
    state.SkipWithError("no board to search");
    return;
  }
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(search(boards[i++ % boards.size()]));
  size_t moves = 0;
  for (const BoardView& b : boards) moves += search(b).size();
  state.counters["moves/board"] = static_cast<double>(moves) / static_cast<double>(boards.size());
}

void MoveSearch9x9(benchmark::State& state, Search search) {
  TimeSearch(state, StillBoards9x9(), search);
}
BENCHMARK_CAPTURE(MoveSearch9x9, ByLanes, &simulate::FindMoves)->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(MoveSearch9x9, CellByCell, &simulate::FindMovesCellByCell)
    ->Unit(benchmark::kNanosecond);

void MoveSearchDealt9x9(benchmark::State& state, Search search) {
  static const std::vector<BoardView> boards = DealtBoards9x9();
  TimeSearch(state, boards, search);
}
BENCHMARK_CAPTURE(MoveSearchDealt9x9, ByLanes, &simulate::FindMoves)->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(MoveSearchDealt9x9, CellByCell, &simulate::FindMovesCellByCell)
    ->Unit(benchmark::kNanosecond);

// What the goal-aware bot adds after the search: each move's effect weighed
// on the board (bubbles counted as the goal's obstacles).
void GoalBotChoice9x9(benchmark::State& state) {
  const auto boards = StillBoards9x9();
  std::vector<std::vector<simulate::Move>> moves;
  for (const BoardView& b : boards) moves.push_back(simulate::FindMoves(b));
  const simulate::Goal goal{{2}};
  size_t i = 0;
  for (auto _ : state) {
    const size_t k = i++ & 255;
    if (moves[k].empty()) continue;
    benchmark::DoNotOptimize(simulate::BestGoalMove(moves[k], boards[k], goal));
  }
}
BENCHMARK(GoalBotChoice9x9)->Unit(benchmark::kNanosecond);

}  // namespace
