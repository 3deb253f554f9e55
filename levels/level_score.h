#pragma once

#include "engine/behaviour.h"
#include "engine/handle.h"

namespace engine {
class Registry;
}

namespace Match3 {

class LevelMoves;

// Beside a moves level on the "Level" object: prepares the display of an
// only-score level (the score label opens as "0/<target>") and hides the
// display parts such a level does not use.
class LevelScore : public engine::Behaviour {
public:
  engine::Ref<engine::SceneObject> numMoves;
  engine::Ref<engine::SceneObject> targetScoreHide;
  engine::Ref<engine::SceneObject> hudFOrsetTableScore;
  engine::Ref<LevelMoves> lm;
  int targetScore = 0;
  int currentScore = 0;  // nothing reads it

  void OnSceneReady() override;
};

}  // namespace Match3
