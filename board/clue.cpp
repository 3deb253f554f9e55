#include "board/clue.h"

#include <string>

#include "board/game_grid.h"
#include "engine/scene_object.h"

namespace Match3 {

void Clue::OnSceneReady() {
  engine::SceneObject* gridObject = gameGreed.Get();
  GameGrid* grid = gridObject ? gridObject->GetBehaviour<GameGrid>() : nullptr;
  if (!grid) return;
  xDim = grid->xDim;
  yDim = grid->yDim;
}

// Showing comes before the scene-ready step at scene load; the listing waits long enough
// for the scene-ready step to have copied the board's size.
void Clue::OnShow() { _listing = StartRoutine(ListTiles(), "ListTiles"); }

void Clue::OnHide() {
  StopRoutine(_listing);
  _listing = {};
}

engine::Routine Clue::ListTiles() {
  co_await engine::Seconds{2.0f};
  LogLine("Корутина пошла");
  for (int x = 0; x < xDim; ++x) {
    for (int y = 0; y < yDim; ++y) {
      // A cell whose tile was removed (a hole in the board) ends the listing.
      engine::SceneObject* tile = Find("background" + std::to_string(x) + std::to_string(y));
      if (!tile) co_return;
      LogLine(tile->Name());
    }
  }
}

}  // namespace Match3
