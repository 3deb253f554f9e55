/*
 * Fits the map's side pictures and title to the current view. Each frame works out the margin
 * beside the map afresh, so a resized screen or a scrolled camera is followed. The title's first
 * position is kept before anything moves it, as the place to return to.
 */
#include "menus/map_margins.h"

#include "engine/components.h"
#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/text_extent.h"

namespace Match3 {

namespace {

// Narrower margins are a rounding of the view's width, not a wide screen.
constexpr float kSmallestMargin = 0.05f;

}  // namespace

void MapMargins::OnSceneReady() { OnFrame(); }

void MapMargins::OnFrame() {
  engine::SceneObject* shown = title.Get();
  if (shown && !homeKept_) {
    titleHome_ = shown->Position();
    homeKept_ = true;
  }
  const engine::Camera* camera = GetEngine().ActiveCamera();
  const engine::Vec2 screen = GetEngine().ScreenSize();
  if (!camera || screen.y <= 0) return;
  const float halfHeight = camera->ViewHalfHeight();
  const float halfWidth = halfHeight * screen.x / screen.y;
  // With a half height of 8, a 2000 by 1000 screen gives a half width of 16 and a margin of 16 -
  // 4.5 = 11.5; upright, the half width is 4 and the margin -0.5, so the sides are hidden.
  const float margin = halfWidth - mapWidth / 2;
  for (const auto& side : sides)
    if (engine::SceneObject* o = side.Get(); o && o->ActiveFlag() != (margin > kSmallestMargin))
      o->SetActive(margin > kSmallestMargin);

  const auto* label = shown ? shown->GetBehaviour<engine::TextLabel>() : nullptr;
  if (!label) return;
  const float titleWidth = engine::MeasureText(label->text, 0).width * label->size;
  if (margin < titleWidth + 2 * padding) {
    shown->SetPosition(titleHome_);
    return;
  }
  const engine::Vec3 view = camera->ViewCenter();
  shown->SetPosition(
      {view.x - halfWidth + margin / 2, view.y + halfHeight - belowTop, titleHome_.z});
}

}  // namespace Match3
