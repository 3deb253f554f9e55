#include "menus/locked_level.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "levels/level_number.h"
#include "saved_state/saved_state.h"

namespace Match3 {

void LockedLevel::OnPointerUp() {
  const auto* button = Object().GetBehaviour<engine::PressableButton>();
  if (!button || button->usable) return;
  // As a button: only a release over it counts (a drag of the map that
  // began on it does not).
  engine::Engine& e = GetEngine();
  if (e.HitTest(e.ScreenToWorld(e.PointerScreen())) != &Object()) return;
  const std::optional<int> number = LevelNumberFromDigits(Object().Name());
  if (engine::TextLabel* label = noteText.Get(); label && number && *number > 1)
    label->text = WithNumber(words.For(SavedState(Store()).Lang()), *number - 1);
  if (note) note->SetActive(true);
  if (sound && SavedState(Store()).SoundOn()) sound->Play();
  StopAllRoutines();
  Object().SetLocalRotation(0);
  StartRoutine(Shake(), "Shake");
  StartRoutine(HideNote(), "HideNote");
}

engine::Routine LockedLevel::Shake() {
  // A quick wobble that dies away: a "no" the player sees.
  for (float t = 0; t < shakeSeconds; t += DeltaTime()) {
    const float left = 1 - t / shakeSeconds;
    Object().SetLocalRotation(shakeDegrees * left * std::sin(t / shakeSeconds * 6 * 3.14159265f));
    co_await engine::NextFrame();
  }
  Object().SetLocalRotation(0);
}

engine::Routine LockedLevel::HideNote() {
  co_await engine::Seconds{seconds};
  if (note) note->SetActive(false);
}

}  // namespace Match3
