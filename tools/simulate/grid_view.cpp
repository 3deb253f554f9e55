/*
 * Translates the game's board and level objects into the plain structs the bot works on, with
 * piece kinds, colours and goal kinds carried as the ints of the game's enums. Both functions only
 * read the game's objects.
 */
#include "tools/simulate/grid_view.h"

#include <algorithm>

#include "board/color_piece.h"
#include "board/game_grid.h"
#include "board/game_piece.h"
#include "levels/level_moves.h"
#include "levels/level_obstacles.h"

namespace simulate {

BoardView ViewOf(const Match3::GameGrid& grid) {
  BoardView view;
  // A negative dimension counts as 0 and gives an empty view.
  view.width = std::max(0, grid.xDim);
  view.height = std::max(0, grid.yDim);
  view.cells.resize(static_cast<size_t>(view.width * view.height));
  for (int y = 0; y < view.height; ++y)
    for (int x = 0; x < view.width; ++x) {
      const Match3::GamePiece* p = grid.PieceAt(x, y);
      if (!p) continue;  // an unset cell: nothing to swap
      CellView& c = view.At(x, y);
      c.movable = p->IsMovable();
      c.clearable = p->IsClearable();
      c.rainbow = p->Type() == Match3::PieceType::Rainbow;
      c.kind = static_cast<int>(p->Type());
      if (const Match3::ColorPiece* color = p->ColorComponent()) {
        c.colored = true;
        c.color = static_cast<int>(color->Color());
      }
    }
  return view;
}

Goal GoalOf(const Match3::Level* level) {
  Goal goal;
  const std::vector<Match3::PieceType>* kinds = nullptr;
  // For a null level both casts give null and the goal stays empty. A LevelMoves counts only with
  // ObstaclesLevel set.
  if (auto* o = dynamic_cast<const Match3::LevelObstacles*>(level)) kinds = &o->obstacleTypes;
  if (auto* m = dynamic_cast<const Match3::LevelMoves*>(level); m && m->ObstaclesLevel)
    kinds = &m->obstacleTypes;
  if (kinds)
    for (Match3::PieceType t : *kinds) goal.obstacleKinds.push_back(static_cast<int>(t));
  return goal;
}

}  // namespace simulate
