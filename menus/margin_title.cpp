/*
 * Moves its own label between its place on the map and the margin left of it, choosing again each
 * frame from the view and the text's present width.
 */
#include "menus/margin_title.h"

#include "engine/components.h"
#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/text_extent.h"

namespace Match3 {

void MarginTitle::OnSceneReady() { OnFrame(); }

void MarginTitle::OnFrame() {
  if (!homeKept_) {
    // Taken once, before the first move; a later reading could be a margin position.
    home_ = Object().Position();
    homeKept_ = true;
  }
  const engine::Camera* camera = GetEngine().ActiveCamera();
  const engine::Vec2 screen = GetEngine().ScreenSize();
  const auto* label = Object().GetBehaviour<engine::TextLabel>();
  if (!camera || !label || screen.y <= 0) return;
  const float halfHeight = camera->ViewHalfHeight();
  const float halfWidth = halfHeight * screen.x / screen.y;
  const float margin = halfWidth - mapWidth / 2;
  const float titleWidth = engine::MeasureText(label->text, 0).width * label->size;
  // The text needs padding on both sides: 4 wide with 0.3 padding needs a margin of at least 4.6.
  if (margin < titleWidth + 2 * padding) {
    Object().SetPosition(home_);
    return;
  }
  const engine::Vec3 view = camera->ViewCenter();
  // Half a margin in from the view's left edge is the margin's middle; the height follows the
  // camera, while the depth stays the title's own.
  Object().SetPosition({view.x - halfWidth + margin / 2, view.y + halfHeight - belowTop, home_.z});
}

}  // namespace Match3
