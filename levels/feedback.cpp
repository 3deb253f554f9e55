/*
 * Passes one event from any behaviour to the device's buzz and then to the listeners on the
 * scene's hub object. Nothing is queued: the listeners run inside the caller's own call, in the
 * order the hub holds them, and may raise further events from there.
 */
#include "levels/feedback.h"

#include "engine/behaviour.h"
#include "engine/scene_object.h"
#include "levels/feedback_buzz.h"

namespace Match3 {

const char* FeedbackEventName(FeedbackEvent event) {
  switch (event) {
    case FeedbackEvent::Swap:
      return "swap";
    case FeedbackEvent::RefusedSwap:
      return "refused swap";
    case FeedbackEvent::Clear:
      return "clear";
    case FeedbackEvent::SpecialMade:
      return "special made";
    case FeedbackEvent::SpecialFired:
      return "special fired";
    case FeedbackEvent::ObstacleHit:
      return "obstacle hit";
    case FeedbackEvent::ObstacleBroken:
      return "obstacle broken";
    case FeedbackEvent::Star:
      return "star";
    case FeedbackEvent::Win:
      return "win";
    case FeedbackEvent::Loss:
      return "loss";
    case FeedbackEvent::Hint:
      return "hint";
    case FeedbackEvent::NoMoves:
      return "no moves";
    case FeedbackEvent::Cascade:
      return "cascade";
    case FeedbackEvent::RunningLow:
      return "running low";
    case FeedbackEvent::GoalShown:
      return "goal shown";
  }
  // Reached only by a value outside the enum, as each named event returns above.
  return "?";
}

void RaiseFeedback(const engine::Behaviour& from, FeedbackEvent event, int step) {
  // Felt on every scene, with or without a "Feedback" object.
  BuzzFor(from.GetEngine(), event);
  engine::SceneObject* hub = from.Find("Feedback");
  if (!hub) return;
  for (const auto& b : hub->Behaviours())
    if (auto* listener = dynamic_cast<FeedbackListener*>(b.get()))
      listener->OnFeedback(event, step);
}

}  // namespace Match3
