#include "board/feedback.h"

#include "engine/behaviour.h"
#include "engine/scene_object.h"

namespace Match3 {

namespace {
FeedbackFelt felt = nullptr;
}

void SetFeedbackFelt(FeedbackFelt how) { felt = how; }

void RaiseFeedback(const engine::Behaviour& from, FeedbackEvent event, int step) {
  // Felt on every scene, with or without a "Feedback" object.
  if (felt) felt(from.GetEngine(), event);
  engine::SceneObject* hub = from.Find("Feedback");
  if (!hub) return;
  for (const auto& b : hub->Behaviours())
    if (auto* listener = dynamic_cast<FeedbackListener*>(b.get()))
      listener->OnFeedback(event, step);
}

}  // namespace Match3
