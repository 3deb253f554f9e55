#pragma once

#include "engine/behaviour.h"
#include "engine/components.h"
#include "engine/handle.h"

namespace engine {
class Registry;
}

namespace Match3 {

// On each level button of the map: opens or closes the button from the saved
// progress as soon as the button exists (the map's hedgehog reads these flags
// later), and shows the best stars once the whole map exists.
class LevelOpening : public engine::Behaviour {
public:
  engine::Ref<engine::PressableButton> buttonLevel;

private:
  int _starIndex = 0;

public:
  void OnCreate() override;
  void OnSceneReady() override;
  int StarIndex() const { return _starIndex; }

private:
  friend void RegisterMenuTypes(engine::Registry&);
};

}  // namespace Match3
