#pragma once

#include <array>
#include <cstdint>

#include "engine/behaviour.h"
#include "engine/components.h"
#include "engine/handle.h"
#include "board/feedback.h"

namespace Match3 {

// On the "Feedback" object: plays one sound per feedback event while the
// Sound switch is on. An event that comes many times in one frame (a line of
// five clears five pieces) plays its sound once.
class FeedbackSounds : public engine::Behaviour, public FeedbackListener {
public:
  engine::Ref<engine::Sound> swap;
  engine::Ref<engine::Sound> refusedSwap;
  engine::Ref<engine::Sound> clear;
  engine::Ref<engine::Sound> specialMade;
  engine::Ref<engine::Sound> specialFired;
  engine::Ref<engine::Sound> obstacleHit;
  engine::Ref<engine::Sound> obstacleBroken;
  engine::Ref<engine::Sound> star;
  engine::Ref<engine::Sound> win;
  engine::Ref<engine::Sound> loss;

  void OnFeedback(FeedbackEvent event) override;

private:
  engine::Sound* SoundFor(FeedbackEvent event) const;
  static constexpr std::size_t kEventCount = static_cast<std::size_t>(FeedbackEvent::Loss) + 1;
  std::array<std::uint64_t, kEventCount> lastFrame_{};  // frame number + 1 of the last play
};

}  // namespace Match3
