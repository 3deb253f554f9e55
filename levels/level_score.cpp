/*
 * Opens the score label of a level whose LevelMoves has onlyScoreLevel set, and switches off two
 * display objects; without a LevelMoves on the same object it only logs.
 */
#include "levels/level_score.h"

#include <string>

#include "levels/hud.h"
#include "levels/level_moves.h"

namespace Match3 {

void LevelScore::OnSceneReady() {
  lm = Object().GetBehaviour<LevelMoves>();
  if (!lm) {
    LogLine("LevelMovies not found");
    return;
  }
  if (lm->onlyScoreLevel) {
    targetScore = lm->targetScore;
    if (engine::SceneObject* o = hudFOrsetTableScore.Get())
      if (Hud* h = o->GetBehaviour<Hud>())
        if (engine::TextLabel* label = h->scoreText.Get())
          label->text = "0/" + std::to_string(targetScore);
  }
  // Both objects are hidden whatever onlyScoreLevel says.
  if (engine::SceneObject* o = numMoves.Get()) o->SetActive(false);
  if (engine::SceneObject* o = targetScoreHide.Get())
    if (o->ActiveFlag()) o->SetActive(false);
}

}  // namespace Match3
