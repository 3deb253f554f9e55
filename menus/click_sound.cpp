/*
 * Helpers for the menu buttons that test for missing objects themselves, so callers can hand over
 * an unset reference's null.
 */
#include "menus/click_sound.h"

#include "engine/behaviour.h"
#include "engine/components.h"
#include "saved_state/saved_state.h"

namespace Match3 {

void PlayClickIfSoundOn(const engine::Behaviour& from) {
  // Tested before the lookup, so with sound off a scene without "Click" logs nothing.
  if (!SavedState(from.Store()).SoundOn()) return;
  engine::GameObject* click = from.Find("Click");
  engine::AudioSource* source = click ? click->GetBehaviour<engine::AudioSource>() : nullptr;
  if (!source) {
    from.LogLine("No scene object \"Click\" with an audio source: the click sound is skipped");
    return;
  }
  source->Play();
}

void SetShown(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace Match3
