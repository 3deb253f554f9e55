#pragma once

#include <vector>

#include "engine/behaviour.h"
#include "engine/components.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/resources.h"
#include "engine/routine.h"

namespace engine {
class Registry;
}

namespace Match3 {

class GamePiece;

// Lets a piece leave the board: the level is told, the piece is marked so no
// chain of clears reaches it twice, and its clear routine animates it, throws
// a particle and removes it. Stones count their hits here.
class ClearablePiece : public engine::Behaviour {
public:
  engine::Clip clearAnimation;  // designer-set
  engine::Clip clueAnimation;   // designer-set
  // Entry 0 serves obstacles; entries 0..5 one per colour.
  std::vector<engine::Template> ParticleDestroyPieces;

private:
  engine::Ref<engine::SceneObject> subPartObj;  // the particle made last

public:
  engine::Vec2 particleBias;
  engine::Image PieceIteration1;  // first damaged look of a stone
  engine::Image PieceIteration2;  // second damaged look of a Stone2

private:
  engine::Ref<engine::Sprite> newSprite;
  bool _isBeingCleared = false;

protected:
  GamePiece* piece = nullptr;  // on this same object

public:
  int stoneNum = 0;

  bool IsBeingCleared() const { return _isBeingCleared; }

  // One clear, or one hit of an obstacle.
  virtual void Clear();
  // The clear routine alone: the level is not told and the piece not marked.
  void ClearCoroutineVoid();
  void Clue();

  void OnCreate() override;

protected:
  // Tells the level, marks the piece and starts the clear routine.
  void BeginClear();

private:
  engine::Routine ClearCoroutine();
  void ShowDamage(const engine::Image& sprite);
  void SpawnParticle(int index);

  friend void RegisterBoardTypes(engine::Registry& registry);
};

}  // namespace Match3
