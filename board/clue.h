#pragma once

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/routine.h"

namespace Match3 {

// A developer aid: a while after it is shown it lists the board's background
// tiles in the diagnostic log, by the names the board gave them.
class Clue : public engine::Behaviour {
public:
  engine::Ref<engine::SceneObject> gameGreed;

private:
  int xDim = 0;
  int yDim = 0;

public:
  void OnSceneReady() override;
  void OnShow() override;
  void OnHide() override;
  engine::Routine ListTiles();

private:
  engine::RoutineHandle _listing;
};

}  // namespace Match3
