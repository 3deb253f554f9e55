/*
 * Compares the label's text each frame with the dialog's current line and resets the blink clock
 * while they differ, so the prompt shows only after a finished line.
 */
#include "story/tap_prompt.h"

#include "engine/engine.h"
#include "story/dialog.h"

namespace Match3 {

void TapPrompt::OnSceneReady() {
  if (engine::TextLabel* label = prompt.Get()) label->visible = false;
}

void TapPrompt::OnFrame() {
  engine::TextLabel* label = prompt.Get();
  const Dialog* d = dialog.Get();
  if (!label || !d) return;
  const engine::TextLabel* typed = d->dialogText.Get();
  const int index = d->Index();
  const bool lineDone = typed && index >= 0 && index < static_cast<int>(d->lines.size()) &&
                        typed->text == d->lines[static_cast<std::size_t>(index)];
  if (!lineDone) {
    age_ = 0;
    label->visible = false;
    return;
  }
  age_ += GetEngine().DeltaTime() > 0 ? GetEngine().DeltaTime() : 1.0f / 60;
  const float period = blinkSeconds > 0 ? blinkSeconds : 0.5f;
  // With a period of 0.5, an age of 0.3 divides to 0 and shows the label; 0.7 gives 1 and hides
  // it.
  label->visible = static_cast<int>(age_ / period) % 2 == 0;
}

}  // namespace Match3
