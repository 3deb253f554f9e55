#include "board/buzz.h"

#include "engine/engine.h"
#include "saved_state/saved_state.h"

namespace Match3 {

namespace {

// Long enough to feel, short enough not to blur into the next one in a
// cascade of specials.
int MillisecondsFor(BuzzFor moment) {
  switch (moment) {
    case BuzzFor::SpecialMade:
      return 25;
    case BuzzFor::SpecialFired:
      return 40;
    case BuzzFor::LevelWon:
      return 120;
  }
  return 0;
}

}  // namespace

void Buzz(engine::Engine& engine, BuzzFor moment) {
  engine::Haptics* haptics = engine.GetHaptics();
  if (!haptics || !SavedState(engine.Store()).SoundOn()) return;
  haptics->Buzz(MillisecondsFor(moment));
}

}  // namespace Match3
