#pragma once

#include "engine/behaviour.h"
#include "engine/routine.h"

namespace Match3 {

class GamePiece;

// Lets a piece glide between cells: a straight move that takes the new cell
// at once, and a there-and-back glide for a refused swap.
class MovablePiece : public engine::Behaviour {
private:
  GamePiece* _piece = nullptr;  // on this same object
  engine::RoutineHandle _moveCoroutine;
  engine::RoutineHandle _moveCoroutineBack;

public:
  void Move(int newX, int newY, float time);
  void MoveBack(int newX, int newY, float time);

  void OnCreate() override;

private:
  engine::Routine MoveCoroutine(int newX, int newY, float time);
  engine::Routine MoveCoroutineBack(int newX, int newY, float time);
};

}  // namespace Match3
