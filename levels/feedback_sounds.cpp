/*
 * Picks a sound for each event and plays it at most once per frame. The switch is read from the
 * saved state at every event, so a change counts from the next one on. lastFrame_ keeps one mark
 * per event, so different events can still sound together.
 */
#include "levels/feedback_sounds.h"

#include "engine/engine.h"
#include "saved_state/saved_state.h"

namespace Match3 {

engine::Sound* FeedbackSounds::SoundFor(FeedbackEvent event, int step) const {
  switch (event) {
    case FeedbackEvent::Swap:
      return swap.Get();
    case FeedbackEvent::RefusedSwap:
      return refusedSwap.Get();
    case FeedbackEvent::Clear:
      if (step >= 2 && !cascadeClears.empty()) {
        // Step 2 takes index 0. With three sounds, step 4 takes index 2 and step 7 stays there.
        const std::size_t at = static_cast<std::size_t>(step - 2);
        return cascadeClears[at < cascadeClears.size() ? at : cascadeClears.size() - 1].Get();
      }
      return clear.Get();
    case FeedbackEvent::SpecialMade:
      return specialMade.Get();
    case FeedbackEvent::SpecialFired:
      return specialFired.Get();
    case FeedbackEvent::ObstacleHit:
      return obstacleHit.Get();
    case FeedbackEvent::ObstacleBroken:
      return obstacleBroken.Get();
    case FeedbackEvent::Star:
      return star.Get();
    case FeedbackEvent::Win:
      return win.Get();
    case FeedbackEvent::Loss:
      return loss.Get();
    case FeedbackEvent::Hint:
      return hint.Get();
    case FeedbackEvent::NoMoves:
      return noMoves.Get();
    case FeedbackEvent::Cascade:
      return cascade.Get();
    case FeedbackEvent::RunningLow:
      return runningLow.Get();
    case FeedbackEvent::GoalShown:
      return goalShown.Get();
  }
  return nullptr;
}

void FeedbackSounds::OnFeedback(FeedbackEvent event, int step) {
  if (!SavedState(Store()).SoundOn()) return;
  engine::Sound* sound = SoundFor(event, step);
  if (!sound) return;
  // GoalShown sizes this array, so it has to stay the last event. Clears of different steps share
  // one mark: the first in a frame is the one heard.
  std::uint64_t& last = lastFrame_[static_cast<std::size_t>(event)];
  // Zero in lastFrame_ means never played, so the one added keeps frame 0 from looking already
  // played.
  const std::uint64_t now = GetEngine().FrameCount() + 1;
  if (last == now) return;
  last = now;
  sound->Play();
}

}  // namespace Match3
