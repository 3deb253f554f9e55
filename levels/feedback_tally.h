#pragma once

#include <array>
#include <cstddef>

#include "engine/behaviour.h"
#include "levels/feedback.h"

namespace Match3 {

// On the "Feedback" object: counts every feedback event of the scene, for a
// move trace that says what each move cleared, made, fired and hit. Counting
// changes nothing the player sees or the rules read.
class FeedbackTally : public engine::Behaviour, public FeedbackListener {
public:
  static constexpr std::size_t kEventCount = static_cast<std::size_t>(FeedbackEvent::Loss) + 1;

  void OnFeedback(FeedbackEvent event) override { ++counts_[static_cast<std::size_t>(event)]; }
  long long Count(FeedbackEvent event) const { return counts_[static_cast<std::size_t>(event)]; }

private:
  std::array<long long, kEventCount> counts_{};
};

}  // namespace Match3
