#pragma once

#include <array>
#include <cstddef>

#include "board/feedback.h"
#include "engine/behaviour.h"

namespace Match3 {

// On the "Feedback" object: counts every feedback event of the scene, for a
// move trace that says what each move made, fired and hit (the pieces it
// cleared the board counts itself: a celebration's pops sound as clears
// too). Counting changes nothing the player sees or the rules read.
class FeedbackTally : public engine::Behaviour, public FeedbackListener {
public:
  static constexpr std::size_t kEventCount = static_cast<std::size_t>(FeedbackEvent::GoalShown) + 1;

  void OnFeedback(FeedbackEvent event, int) override {
    const auto i = static_cast<std::size_t>(event);
    if (i < kEventCount) ++counts_[i];  // an event added later than the tally is not counted
  }
  long long Count(FeedbackEvent event) const {
    const auto i = static_cast<std::size_t>(event);
    return i < kEventCount ? counts_[i] : 0;
  }

private:
  std::array<long long, kEventCount> counts_{};
};

}  // namespace Match3
