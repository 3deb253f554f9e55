#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "board/feedback.h"
#include "engine/behaviour.h"
#include "engine/components.h"
#include "engine/handle.h"

namespace Match3 {

// On the "Feedback" object: plays one sound per feedback event while the
// Sound switch is on. An event that comes many times in one frame (a line of
// five clears five pieces) plays its sound once.
class FeedbackSounds : public engine::Behaviour, public FeedbackListener {
public:
  engine::Ref<engine::Sound> swap;
  engine::Ref<engine::Sound> refusedSwap;
  engine::Ref<engine::Sound> clear;
  // The clears of a cascade's later steps, each a little higher than the
  // one before: the second step plays the first of these, and so on; steps
  // past the list play its last. Empty: every clear plays `clear`.
  std::vector<engine::Ref<engine::Sound>> cascadeClears;
  engine::Ref<engine::Sound> specialMade;
  engine::Ref<engine::Sound> specialFired;
  engine::Ref<engine::Sound> obstacleHit;
  engine::Ref<engine::Sound> obstacleBroken;
  engine::Ref<engine::Sound> star;
  engine::Ref<engine::Sound> win;
  engine::Ref<engine::Sound> loss;
  engine::Ref<engine::Sound> hint;
  engine::Ref<engine::Sound> noMoves;
  engine::Ref<engine::Sound> cascade;
  engine::Ref<engine::Sound> runningLow;
  engine::Ref<engine::Sound> goalShown;

  void OnFeedback(FeedbackEvent event, int step) override;

private:
  engine::Sound* SoundFor(FeedbackEvent event, int step) const;
  static constexpr std::size_t kEventCount = static_cast<std::size_t>(FeedbackEvent::GoalShown) + 1;
  std::array<std::uint64_t, kEventCount> lastFrame_{};  // frame number + 1 of the last play
};

}  // namespace Match3
