#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/clearable_piece.h"
#include "board/game_grid.h"
#include "board/game_piece.h"
#include "engine/engine.h"
#include "levels/level.h"

namespace board_test {

// A level that only records what the board tells it.
class RecordingLevel : public Match3::Level {
public:
  int moves = 0;
  std::vector<Match3::PieceType> cleared;
  void OnMove() override { ++moves; }
  void OnPieceCleared(Match3::GamePiece* piece) override {
    cleared.push_back(piece ? piece->Type() : Match3::PieceType::Count);
  }
  int ClearedOf(Match3::PieceType type) const;
};

std::unique_ptr<engine::Engine> MakeEngine(std::uint64_t seed = 7);

// Loads the "Board" scene, whose grid starts hidden so each test can set it
// up (size, text, flags) before showing it builds the board.
class BoardTest : public ::testing::Test {
protected:
  void SetUp() override;

  // The hidden grid, to set fields on before Build.
  Match3::GameGrid& Grid() { return *grid_; }
  // Sets the size from the text and builds; returns the grid.
  Match3::GameGrid& Build(const std::string& text, bool tutorial = false);
  void Show();

  RecordingLevel& Rules() { return *level_; }
  engine::Engine& Eng() { return *engine_; }
  Match3::GamePiece* At(int x, int y) { return grid_->PieceAt(x, y); }
  std::string Text() const;

  void Step(int frames = 1);
  void StepSeconds(float seconds);
  // Steps until the board has stopped filling, then lets clear routines end.
  void Settle(float maxSeconds = 60);
  // The player's drag from the piece at (ax, ay) onto the one at (bx, by).
  void Drag(int ax, int ay, int bx, int by);
  // Fills the cells the board text cannot place with one colour (refills
  // draw random colours; tests that look at them set them).
  void Paint(int x, int y, Match3::ColorType color);
  int LogCount(const std::string& line) const;

  std::unique_ptr<engine::Engine> engine_;
  Match3::GameGrid* grid_ = nullptr;
  RecordingLevel* level_ = nullptr;
};

// Exactly one live piece per cell and no piece in two cells.
::testing::AssertionResult BoardIsWhole(const Match3::GameGrid& grid);

}  // namespace board_test
