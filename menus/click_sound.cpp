#include "menus/click_sound.h"

#include "engine/components.h"
#include "engine/engine.h"
#include "saved_state/saved_state.h"

namespace Match3 {

void PlayClickIfSoundOn(const engine::Behaviour& from) {
  if (!SavedState(from.Store()).SoundOn()) return;
  // A pressable button that asks for the click as well was heard already.
  engine::SceneObject* buttons = from.Find(ButtonClickSound::kObjectName);
  if (auto* once = buttons ? buttons->GetBehaviour<ButtonClickSound>() : nullptr;
      once && once->PlayedThisFrame())
    return;
  engine::SceneObject* click = from.Find("Click");
  engine::Sound* source = click ? click->GetBehaviour<engine::Sound>() : nullptr;
  if (!source) {
    from.LogLine("No scene object \"Click\" with an audio source: the click sound is skipped");
    return;
  }
  source->Play();
}

void ButtonClickSound::OnCreate() {
  // The listener outlives this scene in the engine: it holds the object by a
  // reference that reads null once the scene is gone.
  engine::Ref<engine::SceneObject> self = &Object();
  GetEngine().SetButtonClickListener([self](engine::SceneObject&) {
    if (!self) return;
    if (auto* sound = self->GetBehaviour<ButtonClickSound>())
      if (SavedState(sound->Store()).SoundOn()) sound->PlayOncePerFrame();
  });
}

bool ButtonClickSound::PlayedThisFrame() const {
  return lastFrame_ == GetEngine().FrameCount() + 1;
}

void ButtonClickSound::PlayOncePerFrame() {
  const std::uint64_t now = GetEngine().FrameCount() + 1;
  if (lastFrame_ == now) return;
  lastFrame_ = now;
  if (auto* source = Object().GetBehaviour<engine::Sound>()) source->Play();
}

void SetShown(engine::SceneObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace Match3
