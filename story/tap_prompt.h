#pragma once

#include "engine/behaviour.h"
#include "engine/components.h"
#include "engine/handle.h"

namespace Match3 {

class Dialog;

// In the speech bubble: once a line is typed out, a small prompt blinks to
// say that a tap goes on.
class TapPrompt : public engine::Behaviour {
public:
  engine::Ref<Dialog> dialog;
  engine::Ref<engine::TextLabel> prompt;
  float blinkSeconds = 0.5f;  // shown, then hidden, as long each

  void OnSceneReady() override;
  void OnFrame() override;

private:
  float age_ = 0;
};

}  // namespace Match3
