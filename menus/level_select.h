#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/handle.h"

namespace Match3 {

// An older per-button helper of the map, kept so existing scenes still load:
// it only remembers its own object.
class LevelSelect : public engine::Behaviour {
public:
  std::string playerPrefKey;
  engine::Ref<engine::SceneObject> buttons;

  void OnSceneReady() override { buttons = &Object(); }
};

}  // namespace Match3
