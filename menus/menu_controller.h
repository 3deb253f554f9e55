#pragma once

#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/components.h"
#include "engine/handle.h"
#include "engine/resources.h"

namespace Match3 {

class CameraControllerMenu;

// The level map's controller: lays the developer panel over the level
// buttons when the designer asks for it, and once the map exists puts the
// hedgehog beside the newest level the player may play, with that button's
// animation running.
class MenuController : public engine::Behaviour {
public:
  std::vector<engine::Ref<engine::SceneObject>> levelButton;
  bool stopAnimator1Lvl = false;
  engine::Ref<engine::SceneObject> hedgehog;
  float interpoleteHedgehog = 0;
  engine::Ref<engine::Camera> cam;
  engine::Ref<CameraControllerMenu> CameraCM;
  bool cheatsActivate = false;
  engine::Template cheatsLevel;
  std::vector<engine::Ref<engine::SceneObject>> chLevel;
  engine::Ref<engine::SceneObject> reloadMenu;
  engine::Ref<engine::SceneObject> delAllPlayerPrefs;

  void OnCreate() override;
  void OnSceneReady() override;

  // Stands the hedgehog beside the given level button.
  void HedgehogTransform(engine::SceneObject* button);
  void camTransform() {}

  // The level button of that name among levelButton, or null. The developer
  // panel's copies bear the same names, so they are never looked for in the
  // scene at large.
  engine::SceneObject* LevelButtonNamed(const std::string& name) const;

private:
  void SetUpCheats();
  void PlaceHedgehog();
};

}  // namespace Match3
