/*
 * Lays the active children out in a row again on every frame, first adding up their widths and
 * then placing each by its centre, so a button shown or hidden later moves the others.
 */
#include "levels/button_row.h"

#include <vector>

#include "engine/components.h"
#include "engine/scene_object.h"

namespace Match3 {

namespace {
float WidthOf(const engine::SceneObject& button) {
  const auto* area = button.GetBehaviour<engine::TouchArea>();
  if (!area) return 0;
  return area->shape == engine::TouchShape::Circle ? 2 * area->radius : area->size.x;
}
}  // namespace

void ButtonRow::OnSceneReady() { OnFrame(); }

void ButtonRow::OnFrame() {
  std::vector<engine::SceneObject*> shown;
  float total = 0;
  for (engine::SceneObject* child : Object().Children()) {
    if (!child->ActiveFlag()) continue;
    shown.push_back(child);
    total += WidthOf(*child);
  }
  if (shown.empty()) return;
  total += gap * static_cast<float>(shown.size() - 1);
  // Widths 2 and 1 with gap 0.3 total 3.3: left starts at -1.65 and the centres land at -0.65 and
  // 1.15.
  float left = -total / 2;
  for (engine::SceneObject* button : shown) {
    const float width = WidthOf(*button);
    engine::Vec3 at = button->LocalPosition();
    at.x = left + width / 2;
    button->SetLocalPosition(at);
    left += width + gap;
  }
}

}  // namespace Match3
