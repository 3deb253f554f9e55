#pragma once

#include "engine/behaviour.h"
#include "engine/components.h"
#include "engine/handle.h"
#include "engine/resources.h"
#include "levels/words.h"

namespace Match3 {

enum class SwitchKind { Sound, Music };

// On a Sound or Music switch: its icon and label always show the switch's
// state, in the player's language. It runs after the switch's own press, so
// a label the switch writes in English reads in the player's language.
class SwitchLook : public engine::Behaviour {
public:
  SwitchKind kind = SwitchKind::Sound;
  engine::Ref<engine::Sprite> icon;
  engine::Image onImage;
  engine::Image offImage;
  engine::Ref<engine::TextLabel> label;
  Words onWords;
  Words offWords;

  void OnSceneReady() override;
  void OnFrame() override;
};

}  // namespace Match3
