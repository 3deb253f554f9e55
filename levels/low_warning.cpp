/*
 * Watches the level each frame and marks its counter once when little is left. OnFrame asks
 * StandingOf until warned_ is set; Warn then stores the counter's scale, which Pulse grows from
 * and finally puts back.
 */
#include "levels/low_warning.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "levels/feedback.h"
#include "levels/hud.h"
#include "levels/level.h"
#include "levels/level_standing.h"
#include "levels/level_timer.h"

namespace Match3 {

Level* LowWarning::TheLevel() { return SceneLevel(*this, level_); }

void LowWarning::OnFrame() {
  Level* level = TheLevel();
  Hud* hud = level ? level->hud.Get() : nullptr;
  engine::TextLabel* counter = hud ? hud->remainingText.Get() : nullptr;
  if (!counter) return;
  // Comes before the warned_ check, since the pulse runs only after the warning.
  if (pulsedFor_ >= 0) Pulse(*counter);
  if (warned_) return;
  const std::optional<LevelStanding> s = StandingOf(*level);
  if (!s || s->decided) return;
  bool low = false;
  if (s->timed) {
    const auto* timer = engine::BehaviourAs<LevelTimer>(level);
    low = timer && timer->TimeLeft() <= secondsLeftAt && timer->TimeLeft() > 0;
  } else {
    // With 5 moves in all and movesLeftAt at 5, this first holds at 4 left.
    low = s->movesMade > 0 && s->movesLeft > 0 && s->movesLeft <= movesLeftAt;
  }
  if (low) Warn(*counter);
}

void LowWarning::Warn(engine::TextLabel& counter) {
  warned_ = true;
  counter.color = lowColor;
  restScale_ = counter.Object().LocalScale();
  pulsedFor_ = 0;
  RaiseFeedback(*this, FeedbackEvent::RunningLow);
}

void LowWarning::Pulse(engine::TextLabel& counter) {
  pulsedFor_ += DeltaTime();
  if (pulsedFor_ >= pulseSeconds) {
    pulsedFor_ = -1;
    counter.Object().SetLocalScale(restScale_);
    return;
  }
  // Three beats, each swelling and settling.
  constexpr float kBeats = 3;
  // Runs from 0 to 3. At 0.2 s of 1.2 it is 0.5, where the sine peaks and the scale is 1.22 times
  // the resting one.
  const float phase = pulsedFor_ / pulseSeconds * kBeats;
  const float swell = std::fabs(std::sin(phase * 3.14159265f));
  const float k = 1 + pulseGrowth * swell;
  counter.Object().SetLocalScale({restScale_.x * k, restScale_.y * k, restScale_.z});
}

}  // namespace Match3
