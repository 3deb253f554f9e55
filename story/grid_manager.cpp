/*
 * Draws a black outline per cell, columns along x and rows along z; with cellSize 2, column 3 is
 * placed at x = 6.
 */
#include "story/grid_manager.h"

#include "engine/engine.h"

void GridManager::OnDrawLayoutAid(engine::LayoutAidDraw& draw) {
  draw.color = engine::Color{0, 0, 0, 1};
  for (int c = 0; c < cols; ++c)
    for (int r = 0; r < rows; ++r)
      draw.WireBox({cellSize * static_cast<float>(c), 0, cellSize * static_cast<float>(r)},
                   {cellSize, 0.1f, cellSize});
}
