#pragma once

#include "engine/behaviour.h"
#include "engine/components.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace Match3 {

class MenuController;

// The level map's camera: opens at the hedgehog's height and then follows
// the finger up and down the map, gliding towards where the finger points
// and never leaving the map's range.
class CameraControllerMenu : public engine::Behaviour {
public:
  engine::Vec2 startPos;
  engine::Ref<engine::Camera> cam;
  float targetPos = 0;
  float maxPosY = 0;
  float divider = 50;
  float speed = 0;
  engine::Ref<engine::SceneObject> hedgehog;
  float pos = 0;
  bool tap = false;
  engine::Ref<MenuController> menuController;
  // Map added above the drawn backdrop for levels past its path (set by
  // the map's MapPath): the range reaches that much higher.
  float extraHeight = 0;

  void OnSceneReady() override;
  void OnFrame() override;

private:
  float PointerWorldY() const;
  void SetHeight(float y);
};

}  // namespace Match3
