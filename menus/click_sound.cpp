#include "menus/click_sound.h"

#include "engine/behaviour.h"
#include "engine/components.h"
#include "saved_state/saved_state.h"

namespace Match3 {

void PlayClickIfSoundOn(const engine::Behaviour& from) {
  if (!SavedState(from.Store()).SoundOn()) return;
  engine::SceneObject* click = from.Find("Click");
  engine::Sound* source = click ? click->GetBehaviour<engine::Sound>() : nullptr;
  if (!source) {
    from.LogLine("No scene object \"Click\" with an audio source: the click sound is skipped");
    return;
  }
  source->Play();
}

void SetShown(engine::SceneObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace Match3
