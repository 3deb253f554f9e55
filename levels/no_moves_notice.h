#pragma once

#include "engine/behaviour.h"
#include "engine/components.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "levels/feedback.h"
#include "levels/words.h"

namespace Match3 {

// On the "Feedback" object: when the board has no move left and is cleared
// and filled anew, says so over the board for `seconds` ("No more moves: new
// pieces!"), so the free points that follow are no surprise.
class NoMovesNotice : public engine::Behaviour, public FeedbackListener {
public:
  engine::Ref<engine::SceneObject> notice;
  engine::Ref<engine::TextLabel> text;
  Words words;
  float seconds = 1.8f;

  void OnSceneReady() override;
  void OnFeedback(FeedbackEvent event, int step) override;

private:
  engine::Routine HideLater();
};

}  // namespace Match3
