/*
 * Sets time scale and audio pause together: releasing the button stops both, and scene-ready frees
 * both even when the saved sound setting is off.
 */
#include "menus/pouse.h"

#include "engine/engine.h"
#include "menus/click_sound.h"
#include "saved_state/saved_state.h"

namespace Match3 {

void Pouse::OnSceneReady() {
  SetShown(backgroundSoundObj.Get(), SavedState(Store()).SoundOn());
  engine::Engine& e = GetEngine();
  e.SetTimeScale(1);
  e.SetAudioPaused(false);
}

void Pouse::OnPointerUp() {
  engine::Engine& e = GetEngine();
  e.SetTimeScale(0);
  e.SetAudioPaused(true);
  pouse = true;
  SetShown(stopMenu.Get(), true);
}

}  // namespace Match3
