#pragma once

#include <vector>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/resources.h"

// A layout aid for the level designer: a grid of cell outlines drawn as wire boxes.
// Its kinds, colours and piece positions are its own, apart from the board's
// types of the same names in Match3.

enum class PieceType { Type1 = 0, Type2 = 1, Type3 = 2 };

enum class ColorType { Red = 0, Green = 1, Blue = 2 };

struct PiecePosition {
  PieceType type = PieceType::Type1;
  ColorType cType = ColorType::Red;
  int x = 0;
  int y = 0;
};

class GridManager : public engine::Behaviour {
public:
  int rows = 5;
  int cols = 5;
  float cellSize = 1;
  engine::Template cellPrefab;
  std::vector<PiecePosition> initialPieces;
  std::vector<std::vector<engine::Ref<engine::SceneObject>>> gridArray;

  void OnDrawLayoutAid(engine::LayoutAidDraw& draw) override;
};
