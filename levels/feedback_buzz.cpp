#include "levels/feedback_buzz.h"

#include "engine/engine.h"
#include "saved_state/saved_state.h"

namespace Match3 {

namespace {

// Long enough to feel, short enough not to blur into the next one in a
// cascade of specials. Zero: not felt.
int MillisecondsFor(FeedbackEvent event) {
  switch (event) {
    case FeedbackEvent::SpecialMade:
      return 25;
    case FeedbackEvent::SpecialFired:
      return 40;
    case FeedbackEvent::Win:
      return 120;
    default:
      return 0;
  }
}

}  // namespace

void BuzzFor(engine::Engine& engine, FeedbackEvent event) {
  const int milliseconds = MillisecondsFor(event);
  engine::Haptics* haptics = engine.GetHaptics();
  if (milliseconds == 0 || !haptics || !SavedState(engine.Store()).SoundOn()) return;
  haptics->Buzz(milliseconds);
}

}  // namespace Match3
