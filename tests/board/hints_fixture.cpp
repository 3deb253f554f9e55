/*
 * Sets up an engine over test scenes, puts a chosen board in it and reads back what the game shows
 * and logs. A test makes the engine, calls ShowBoard to load the scene and build the grid, steps
 * time with RunFor, then asks for shine cells, log lines or board text. The recording level notes
 * moves and cleared types before passing both to the base level.
 */
#include "tests/board/hints_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

#include "board/board_text.h"
#include "board/game_piece.h"
#include "engine/registry.h"
#include "tests/support/test_engine.h"
#include "tests/support/test_main.h"

namespace hints_test {

void RecordingLevel::OnMove() {
  ++moves;
  Level::OnMove();
}

void RecordingLevel::OnPieceCleared(Match3::GamePiece* piece) {
  if (piece) cleared.push_back(piece->Type());
  Level::OnPieceCleared(piece);
}

std::unique_ptr<engine::Engine> MakeEngine() {
  engine::EngineConfig config = testsupport::TestEngineConfig(TEST_CONTENT_DIR);
  auto e = std::make_unique<engine::Engine>(std::move(config));
  std::string error;
  EXPECT_TRUE(e->LoadSceneList(&error)) << error;
  return e;
}

void Load(engine::Engine& e, const std::string& scene) {
  std::string error;
  // A failed assertion returns from Load alone; the caller runs on, with the failure recorded.
  ASSERT_TRUE(e.LoadSceneNow(e.SceneIndex(scene), &error)) << error;
}

Match3::GameGrid* ShowBoard(engine::Engine& e, const std::string& text, bool tutorial) {
  e.GetLog().Clear();
  Load(e, "Board");
  engine::SceneObject* object = e.FindByPath("GameGrid");
  if (!object) return nullptr;
  auto* grid = object->GetBehaviour<Match3::GameGrid>();
  grid->initialPiecesText = text;
  grid->treaningLevel = tutorial;
  // Activation comes last because the hidden board is built from the text and the tutorial flag
  // set above.
  object->SetActive(true);
  return grid;
}

void RunFor(engine::Engine& e, float seconds, float dt) {
  // Rounding to the nearest frame keeps a quotient just under a whole number from losing a step: 1
  // s at 0.05 s is 20 steps.
  const int frames = static_cast<int>(std::lround(seconds / dt));
  for (int i = 0; i < frames; ++i) e.Step(dt);
}

std::vector<Cell> ShineCells(engine::Engine& e, const Match3::GameGrid& grid) {
  std::vector<Cell> cells;
  for (engine::SceneObject* shine : e.FindAllTagged("Shine")) {
    const engine::Vec3 p = shine->Position();
    Cell found{-1, -1};
    for (int x = 0; x < grid.xDim; ++x)
      for (int y = 0; y < grid.yDim; ++y) {
        const engine::Vec2 w = grid.GetWorldPosition(x, y);
        if (std::fabs(w.x + grid.shineBiasX - p.x) < 1e-4f &&
            std::fabs(w.y + grid.shineBiasY - p.y) < 1e-4f)
          found = {x, y};
      }
    cells.push_back(found);
  }
  return cells;
}

int CountLines(engine::Engine& e, const std::string& line) {
  int n = 0;
  for (const std::string& l : e.GetLog().Lines())
    if (l == line) ++n;
  return n;
}

std::string BoardText(const Match3::GameGrid& grid) {
  std::string text = Match3::BoardToText(grid);
  // The text ends in a newline; dropping it first turns "RG\nGB\n" into "RG/GB" with no slash at
  // the end.
  if (!text.empty()) text.pop_back();
  for (char& c : text)
    if (c == '\n') c = '/';
  return text;
}

RecordingLevel* LevelOf(engine::Engine& e) {
  engine::SceneObject* o = e.FindByPath("Level");
  return o ? o->GetBehaviour<RecordingLevel>() : nullptr;
}

}  // namespace hints_test

namespace {
const testsupport::SuiteSetUp kHintTypes([] {
  engine::GlobalRegistry().Type<hints_test::RecordingLevel, Match3::Level>("Test.RecordingLevel");
});
}  // namespace
