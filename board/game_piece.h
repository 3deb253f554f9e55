#pragma once

#include "board/piece_types.h"
#include "engine/behaviour.h"
#include "engine/handle.h"

namespace Match3 {

class GameGrid;
class MovablePiece;
class ColorPiece;
class ClearablePiece;

// One occupant of a board cell: its cell, kind and point value, and the
// optional behaviours its template gave it (movement, colour, clearing).
class GamePiece : public engine::Behaviour {
public:
  int score = 0;  // designer-set on each template

private:
  int _x = 0;
  int _y = 0;

public:
  bool isPressed = false;  // nothing reads it

private:
  PieceType _type = PieceType::Empty;
  engine::Ref<GameGrid> _gameGrid;
  MovablePiece* _movableComponent = nullptr;  // on this same object
  ColorPiece* _colorComponent = nullptr;
  ClearablePiece* _clearableComponent = nullptr;

public:
  int X() const { return _x; }
  // Only a movable piece changes its cell through X and Y; Init sets any.
  void SetX(int x);
  int Y() const { return _y; }
  void SetY(int y);
  PieceType Type() const { return _type; }
  GameGrid* GameGridRef() const { return _gameGrid.Get(); }
  MovablePiece* MovableComponent() const { return _movableComponent; }
  ColorPiece* ColorComponent() const { return _colorComponent; }
  ClearablePiece* ClearableComponent() const { return _clearableComponent; }

  void Init(int x, int y, GameGrid* gameGrid, PieceType type);
  bool IsMovable() const { return _movableComponent != nullptr; }
  bool IsColored() const { return _colorComponent != nullptr; }
  bool IsClearable() const { return _clearableComponent != nullptr; }

  void OnCreate() override;
  void OnPointerDown() override;
  void OnPointerEnter() override;
  void OnPointerUp() override;
};

}  // namespace Match3
