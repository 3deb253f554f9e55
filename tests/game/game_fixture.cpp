/*
 * Plays the game through a real engine, one fixed frame at a time, with made-up touches in place
 * of a finger. SetUp builds the engine that the other methods step. Taps and drags are built from
 * Touch, SwapCells turns two board cells into a drag, and PlayLevel repeats waiting, finding a
 * move and swapping until a result shows. A failed ASSERT in a helper leaves only that helper, so
 * the calling test runs on.
 */
#include "tests/game/game_fixture.h"

#include "board/game_piece.h"
#include "tests/support/test_engine.h"
#include "tools/simulate/grid_view.h"
#include "tools/simulate/move_finder.h"

namespace game_test {

namespace {
constexpr float kFrame = 1.0f / 60.0f;
}

void GameTest::SetUp() {
  engine::EngineConfig config = testsupport::TestEngineConfig(PRICKLE_CONTENT_DIR);
  config.seed = 1;
  engine_ = std::make_unique<engine::Engine>(std::move(config));
  std::string error;
  ASSERT_TRUE(engine_->LoadSceneList(&error)) << error;
}

void GameTest::Load(const std::string& scene) {
  std::string error;
  ASSERT_TRUE(engine_->LoadSceneNow(engine_->SceneIndex(scene), &error)) << scene << ": " << error;
}

void GameTest::Frames(int n) {
  for (int i = 0; i < n; ++i) engine_->Step(kFrame);
}

// Adding a half rounds to the nearest frame: 0.5 seconds gives 30 even if the float division lands
// slightly below it, where plain truncation would give 29.
void GameTest::Run(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

// The condition is tested before each step, so one that already holds costs no frame, and once
// more after the last step, so a change made by that frame still counts.
bool GameTest::RunUntil(const std::function<bool()>& done, float seconds) {
  for (float t = 0; t < seconds; t += kFrame) {
    if (done()) return true;
    engine_->Step(kFrame);
  }
  return done();
}

bool GameTest::RunUntilScene(const std::string& scene, float seconds) {
  return RunUntil([&] { return engine_->ActiveSceneName() == scene; }, seconds);
}

// The world point is turned into screen coordinates with the view as it is now, before the frame
// runs. Each touch moves the game on by one frame.
void GameTest::Touch(engine::PointerEvent::Kind kind, engine::Vec3 world) {
  engine::FrameInput input;
  input.dt = kFrame;
  input.pointer.push_back({kind, engine_->WorldToScreen(world)});
  engine_->Step(input);
}

void GameTest::Tap(engine::Vec3 world) {
  Touch(engine::PointerEvent::Kind::Down, world);
  Touch(engine::PointerEvent::Kind::Up, world);
}

void GameTest::Tap(const std::string& path) {
  engine::SceneObject* o = At(path);
  ASSERT_NE(o, nullptr) << path;
  ASSERT_TRUE(o->IsShown()) << path << " is hidden";
  Tap(o->Position());
}

void GameTest::Drag(engine::Vec3 from, engine::Vec3 to) {
  Touch(engine::PointerEvent::Kind::Down, from);
  Touch(engine::PointerEvent::Kind::Move, to);
  Touch(engine::PointerEvent::Kind::Up, to);
}

// Both positions are read before the first touch, so the drag keeps its end point even if a piece
// moves during its three frames.
void GameTest::SwapCells(Match3::GameGrid& grid, int x1, int y1, int x2, int y2) {
  Match3::GamePiece* a = grid.PieceAt(x1, y1);
  Match3::GamePiece* b = grid.PieceAt(x2, y2);
  ASSERT_TRUE(a && b);
  Drag(a->Object().Position(), b->Object().Position());
}

Match3::GameOver::Shown GameTest::PlayLevel() {
  using Shown = Match3::GameOver::Shown;
  auto* grid = Get<Match3::GameGrid>("GameGrid");
  auto* results = Get<Match3::GameOver>("GameOver");
  // EXPECT with a return by hand, because gtest's ASSERT macros only work in functions returning
  // void.
  EXPECT_TRUE(grid && results);
  if (!grid || !results) return Shown::None;
  const auto decided = [&] { return results->LastShown() != Shown::None; };
  // The limit counts rounds, not swaps: a round spent waiting on a board without moves uses one up
  // too. If nothing is decided in the end, the caller gets Shown::None.
  for (int move = 0; move < 200 && !decided(); ++move) {
    RunUntil([&] { return decided() || !grid->IsFilling(); }, 60);
    if (decided()) break;
    const simulate::BoardView board = simulate::ViewOf(*grid);
    const std::vector<simulate::Move> moves = simulate::FindMoves(board);
    if (moves.empty()) {
      Run(1);  // the watchdog resets a board without a move
      continue;
    }
    // The goal-aware bot's best move: the levels are balanced for a player like it.
    const simulate::Move& m =
        simulate::BestGoalMove(moves, board, simulate::GoalOf(grid->level.Get()));
    SwapCells(*grid, m.ax, m.ay, m.bx, m.by);
  }
  RunUntil(decided, 60);
  return results->LastShown();
}

}  // namespace game_test
