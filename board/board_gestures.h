#pragma once

#include "board/game_grid.h"
#include "engine/handle.h"
#include "engine/pointer_gestures.h"

namespace Match3 {

// The player's finger on the board, for the desktop game, the page and the
// simulator's `finger` commands alike. The board itself hears only a press
// on a piece, the entry onto a neighbour and the release; this layer decides
// which neighbour a path means:
//  - once a held finger leaves its piece's cell, the swap goes to the
//    neighbour in the drag's main direction, however far the finger went
//    (a flick over two cells, a diagonal), at most once per press;
//  - a press lifted inside its piece's cell is a tap: it marks the piece,
//    and a tap on a neighbour then swaps the two (a tap elsewhere, or on the
//    marked piece, lets the mark go).
// Presses off the board, and every other finger while one is down, reach the
// engine untouched or not at all: a second finger is ignored.
class BoardGestures : public engine::PointerGestures {
public:
  void Feed(engine::Engine& engine, const engine::PointerEvent& raw, engine::SceneObject* hit,
            std::vector<engine::Touch>* out) override;
  bool SuggestDrag(engine::Engine& engine, engine::Random& choices, engine::Vec2* from,
                   engine::Vec2* to) override;

private:
  struct CellXY {
    int x = 0, y = 0;
  };
  void Press(engine::Engine& engine, const engine::PointerEvent& raw, engine::SceneObject* hit,
             std::vector<engine::Touch>* out);
  void Move(engine::Engine& engine, const engine::PointerEvent& raw, engine::SceneObject* hit,
            std::vector<engine::Touch>* out);
  void Lift(const engine::PointerEvent& raw, engine::SceneObject* hit,
            std::vector<engine::Touch>* out);
  // The cell under a view point, whether or not it lies on the board.
  CellXY CellUnder(engine::Engine& engine, const GameGrid& grid, engine::Vec2 view) const;
  engine::Vec2 CellCentre(engine::Engine& engine, const GameGrid& grid, CellXY cell) const;
  // The entry onto `to` and the release the board swaps on, after a press on
  // `from` when the finger is not already down there.
  void SendSwap(engine::Engine& engine, const GameGrid& grid, CellXY from, CellXY to,
                bool pressFirst, std::vector<engine::Touch>* out);

  static constexpr int kNoFinger = -1;
  int finger_ = kNoFinger;
  engine::Ref<GameGrid> grid_;  // the board the press landed on; null off the board
  CellXY start_;
  bool swapped_ = false;    // this press has sent its swap; the rest is swallowed
  bool letMarkGo_ = false;  // this press landed on the marked piece
};

}  // namespace Match3
