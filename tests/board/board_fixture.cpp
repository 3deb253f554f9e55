/*
 * Shared ground for the board tests: loads the test scene, builds a board from text in its hidden
 * grid, and drives it by fixed frames and simulated drags. SetUp fetches the grid and the
 * recording level that the other helpers use, so it must succeed first. Build sets the grid's
 * fields and then shows it; after that a test steps or settles the engine and reads the board back
 * as text.
 */
#include "tests/board/board_fixture.h"

#include <algorithm>
#include <set>

#include "board/board_text.h"
#include "board/color_piece.h"
#include "engine/registry.h"
#include "tests/support/test_engine.h"
#include "tests/support/test_main.h"

namespace board_test {

int RecordingLevel::ClearedOf(Match3::PieceType type) const {
  return static_cast<int>(std::count(cleared.begin(), cleared.end(), type));
}

namespace {
const testsupport::SuiteSetUp kBoardTypes([] {
  engine::GlobalRegistry().Type<RecordingLevel, Match3::Level>("Test.RecordingLevel");
});
}  // namespace

// A failed scene list marks the test as failed but still returns the engine; the fixed default
// seed makes runs repeatable.
std::unique_ptr<engine::Engine> MakeEngine(std::uint64_t seed) {
  engine::EngineConfig config = testsupport::TestEngineConfig(TEST_CONTENT_DIR);
  config.seed = seed;
  auto e = std::make_unique<engine::Engine>(std::move(config));
  std::string error;
  EXPECT_TRUE(e->LoadSceneList(&error)) << error;
  return e;
}

void BoardTest::SetUp() {
  engine_ = MakeEngine();
  std::string error;
  ASSERT_TRUE(engine_->LoadSceneNow(engine_->SceneIndex("Board"), &error)) << error;
  engine::SceneObject* o = engine_->FindByPath("GameGrid");
  ASSERT_NE(o, nullptr);
  grid_ = o->GetBehaviour<Match3::GameGrid>();
  level_ = engine_->FindByPath("Level")->GetBehaviour<RecordingLevel>();
  ASSERT_NE(grid_, nullptr);
  ASSERT_NE(level_, nullptr);
}

Match3::GameGrid& BoardTest::Build(const std::string& text, bool tutorial) {
  // The size and text go in before Show, because activating the grid is what builds the board from
  // them.
  Match3::BoardTextSize(text, &grid_->xDim, &grid_->yDim);
  grid_->initialPiecesText = text;
  grid_->treaningLevel = tutorial;
  Show();
  return *grid_;
}

void BoardTest::Show() { grid_->Object().SetActive(true); }

std::string BoardTest::Text() const { return Match3::BoardToText(*grid_); }

void BoardTest::Step(int frames) {
  for (int i = 0; i < frames; ++i) engine_->Step(1.0f / 60.0f);
}

// Adding 0.5 rounds to the nearest frame: 0.33 seconds is 19.8 frames and becomes 20 steps, where
// plain truncation would give 19.
void BoardTest::StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

void BoardTest::Settle(float maxSeconds) {
  // A limit and not a check: when the frames run out, 3600 for the default 60 seconds, Settle just
  // goes on, so a test that needs a still board asserts IsFilling itself.
  int frames = static_cast<int>(maxSeconds * 60);
  while (grid_->IsFilling() && frames-- > 0) Step();
  Step(30);  // clear routines end within half a second
}

void BoardTest::Drag(int ax, int ay, int bx, int by) {
  grid_->PressPiece(At(ax, ay));
  grid_->EnterPiece(At(bx, by));
  grid_->ReleasePiece();
}

void BoardTest::Paint(int x, int y, Match3::ColorType color) {
  // An unset cell or a piece without a colour component is left as it is.
  if (Match3::GamePiece* p = At(x, y))
    if (Match3::ColorPiece* c = p->ColorComponent()) c->SetColor(color);
}

// Counts whole lines that match exactly; a longer line containing the text does not count.
int BoardTest::LogCount(const std::string& line) const {
  const auto& lines = engine_->GetLog().Lines();
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

::testing::AssertionResult BoardIsWhole(const Match3::GameGrid& grid) {
  std::set<const Match3::GamePiece*> seen;
  for (int x = 0; x < grid.xDim; ++x)
    for (int y = 0; y < grid.yDim; ++y) {
      const Match3::GamePiece* p = grid.PieceAt(x, y);
      if (!p) return ::testing::AssertionFailure() << "cell " << x << "," << y << " is unset";
      // Insertion fails when the same pointer was met in an earlier cell, which means two cells
      // share one piece.
      if (!seen.insert(p).second)
        return ::testing::AssertionFailure()
               << "a piece sits in two cells, one is " << x << "," << y;
      // The piece's own coordinates must agree with the cell that holds it, or later moves would
      // act on the wrong place.
      if (p->X() != x || p->Y() != y)
        return ::testing::AssertionFailure() << "the piece in " << x << "," << y
                                             << " thinks it is at " << p->X() << "," << p->Y();
      if (p->IsClearable() && p->ClearableComponent()->IsBeingCleared())
        return ::testing::AssertionFailure()
               << "cell " << x << "," << y << " holds a piece that is being cleared";
    }
  return ::testing::AssertionSuccess();
}

}  // namespace board_test
