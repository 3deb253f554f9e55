#pragma once

#include "engine/behaviour.h"
#include "engine/handle.h"

namespace Match3 {

// Operations for pressable buttons on panels: the pause panel of a level
// (pause, resume, replay, back to the map), the press of a level button on
// the map, and wiping the saved state. On the first level's button it also
// opens that level each time the map is built.
class Buttons : public engine::Behaviour {
public:
  engine::Ref<engine::SceneObject> tableMenuPouse;
  engine::Ref<engine::SceneObject> buttonPouseObj;

  void OnCreate() override;

  void pouseGame();
  void pouseResume();
  void pouseReplay();
  void BackMenu();
  // Starts this button's level; with `treaning`, its tutorial scene comes
  // first until the tutorial has been played.
  void LevelSet(bool treaning);
  void DelAllPrefs();
};

}  // namespace Match3
