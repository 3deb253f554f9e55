/*
 * Shows a notice in the saved language when the NoMoves event arrives, and hides it through a
 * timed routine.
 */
#include "levels/no_moves_notice.h"

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "saved_state/saved_state.h"

namespace Match3 {

void NoMovesNotice::OnSceneReady() {
  if (notice) notice->SetActive(false);
}

void NoMovesNotice::OnFeedback(FeedbackEvent event, int) {
  if (event != FeedbackEvent::NoMoves || !notice || !GetEngine().Drawn()) return;
  if (engine::TextLabel* label = text.Get()) label->text = words.For(SavedState(Store()).Lang());
  notice->SetActive(true);
  // A hide still waiting from an earlier notice would cut this one short.
  StopAllRoutines();
  StartRoutine(HideLater(), "HideNoMovesNotice");
}

engine::Routine NoMovesNotice::HideLater() {
  co_await engine::Seconds{seconds};
  if (notice) notice->SetActive(false);
}

}  // namespace Match3
