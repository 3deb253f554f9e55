/*
 * Reads the saved switch and language afresh each frame and writes only what differs, so code that
 * flips a switch need not tell this behaviour.
 */
#include "menus/switch_look.h"

#include "saved_state/saved_state.h"

namespace Match3 {

void SwitchLook::OnSceneReady() { OnFrame(); }

void SwitchLook::OnFrame() {
  const SavedState saved(Store());
  const bool on = kind == SwitchKind::Sound ? saved.SoundOn() : saved.MusicOn();
  if (engine::Sprite* sprite = icon.Get()) {
    const engine::Image& wanted = on ? onImage : offImage;
    // With no image set for this state, the icon keeps its present one.
    if (wanted.IsSet() && sprite->image.asset != wanted.asset) sprite->image = wanted;
  }
  if (engine::TextLabel* text = label.Get()) {
    const std::string& wanted = (on ? onWords : offWords).For(saved.Lang());
    if (!wanted.empty() && text->text != wanted) text->text = wanted;
  }
}

}  // namespace Match3
