#pragma once

#include "engine/behaviour.h"
#include "engine/components.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "levels/words.h"

namespace Match3 {

// On a level button of the map: a touch on a closed level shakes the button,
// plays `sound` (while the Sound switch is on) and says for `seconds` which
// level opens it: the one before it, whose win writes its unlock.
class LockedLevel : public engine::Behaviour {
public:
  engine::Ref<engine::SceneObject> note;  // hidden until a touch
  engine::Ref<engine::TextLabel> noteText;
  engine::Ref<engine::Sound> sound;
  Words words;  // "Win level {n} to open it"
  float seconds = 2.0f;
  float shakeSeconds = 0.45f;
  float shakeDegrees = 14;

  void OnPointerUp() override;

private:
  engine::Routine Shake();
  engine::Routine HideNote();
};

}  // namespace Match3
