#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/game_grid.h"
#include "board/piece_types.h"
#include "engine/engine.h"
#include "levels/level.h"

namespace hints_test {

// A level that writes down every cleared piece and every move, and scores
// as the game's level does.
class RecordingLevel : public Match3::Level {
public:
  std::vector<Match3::PieceType> cleared;
  int moves = 0;

  void OnMove() override;
  void OnPieceCleared(Match3::GamePiece* piece) override;
};

using Cell = std::pair<int, int>;

// An engine over this suite's scenes, borrowing the game's templates; the
// log is kept but not echoed.
std::unique_ptr<engine::Engine> MakeEngine();
void Load(engine::Engine& e, const std::string& scene);

// Clears the log, loads the "Board" scene and builds its hidden board from a
// board text (rows split by '/'). A tutorial board never fills, so the
// pieces stay where the text puts them.
Match3::GameGrid* ShowBoard(engine::Engine& e, const std::string& text, bool tutorial = true);

void RunFor(engine::Engine& e, float seconds, float dt = 0.05f);

// The cell each shine marks, in the order the shines were made; (-1, -1)
// for a shine that sits at no piece position plus the grid's bias.
std::vector<Cell> ShineCells(engine::Engine& e, const Match3::GameGrid& grid);

int CountLines(engine::Engine& e, const std::string& line);
std::string BoardText(const Match3::GameGrid& grid);  // rows split by '/'
RecordingLevel* LevelOf(engine::Engine& e);

}  // namespace hints_test
