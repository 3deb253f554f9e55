#include "menus/camera_controller_menu.h"

#include "engine/engine.h"
#include "menus/menu_controller.h"

namespace Match3 {

void CameraControllerMenu::OnSceneReady() {
  const engine::Vec2 screen = GetEngine().ScreenSize();
  // A wider screen shows more of the map at once, so the scroll range grows
  // with the screen's width over its height.
  maxPosY = (screen.y > 0 ? divider * (screen.x / screen.y) : 0) + extraHeight;
  cam = Object().GetBehaviour<engine::Camera>();
  if (!cam) LogLine("CameraControllerMenu on '" + Object().Name() + "' has no camera beside it");

  const MenuController* controller = menuController.Get();
  const engine::SceneObject* figure = controller ? controller->hedgehog.Get() : nullptr;
  if (!figure) {
    LogLine("The map camera has no hedgehog to open at: it stays where the scene put it");
    return;
  }
  SetHeight(engine::Clamp(figure->Position().y, 0, maxPosY));
}

void CameraControllerMenu::OnFrame() {
  if (!cam) return;
  engine::Engine& e = GetEngine();
  if (e.PointerWentDown()) {
    const engine::Vec3 world = cam->ScreenToWorld(e.PointerScreen());
    startPos = {world.x, world.y};
    tap = true;
  }
  const float height = Object().Position().y;
  if (e.PointerWentDown() || e.PointerHeld()) {
    // Measured through the moving camera: a still finger keeps the target
    // where the camera was when the press began, a moving one drags the map.
    // The frame of the press counts even when the finger lifted within it.
    pos = PointerWorldY() - startPos.y;
    targetPos = engine::Clamp(height - pos, 0, maxPosY);
  }
  if (tap) {
    const float t = engine::Clamp01(DeltaTime() * speed);
    SetHeight(height + (targetPos - height) * t);
  }
}

float CameraControllerMenu::PointerWorldY() const {
  return cam->ScreenToWorld(GetEngine().PointerScreen()).y;
}

void CameraControllerMenu::SetHeight(float y) {
  engine::Vec3 p = Object().Position();
  p.y = y;
  Object().SetPosition(p);
}

}  // namespace Match3
