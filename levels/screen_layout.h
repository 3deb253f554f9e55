#pragma once

#include <optional>
#include <vector>

#include "engine/behaviour.h"
#include "engine/components.h"
#include "engine/handle.h"

namespace Match3 {

class GameGrid;

// Lays a level out for the screen it is on, whatever its shape. Upright, the
// board spans the screen's width (its brick frame thins to `frame` cells or
// runs past the edge), the `above` objects (the level card) stand over it and
// the `below` ones (the hedgehog and its tip) under it. On a wide screen
// (a phone on its side, a tablet) the board fills the height on the right and
// `above` and `below` stand beside it, one over the other. `corner` objects
// (the pause button) keep to the view's top right corner, `overlays` (the
// results card, the pause panel) are as large as the view allows, clear of
// the level card (under it upright, beside it on a wide screen) where they
// fit there nearly as large, otherwise centred in the view, `overBoard` objects (the no-moves
// notice) stand on the board's lower half and within its width, and `covers` (their shades) cover
// the whole view. Each group keeps the shape the scene gives it: it is moved and scaled as one. The
// board itself stays where it is: the camera moves.
class ScreenLayout : public engine::Behaviour {
public:
  engine::Ref<engine::Camera> camera;
  engine::Ref<GameGrid> board;
  std::vector<engine::Ref<engine::SceneObject>> above;
  std::vector<engine::Ref<engine::SceneObject>> below;
  std::vector<engine::Ref<engine::SceneObject>> corner;
  std::vector<engine::Ref<engine::SceneObject>> overlays;
  std::vector<engine::Ref<engine::SceneObject>> overBoard;
  std::vector<engine::Ref<engine::SceneObject>> covers;
  // How much of the brick frame shows around the board, in cells, both sides
  // together, where the screen has room for it.
  float frame = 0.6f;
  // Room between the groups, in world units.
  float gap = 0.25f;
  // Screens at least this wide for their height put the card beside the board.
  float sideBySideAspect = 0.9f;
  // The board's cells are never drawn smaller than this many pixels for the
  // frame's sake: upright (a thumb's width: the bricks give way first), and on
  // a wide screen.
  float uprightCellPixels = 44;
  float sideBySideCellPixels = 36;
  // A small board (a tutorial's) is not drawn with cells larger than this;
  // 0 lets the board take all the room it is given.
  float largestCellPixels = 0;

  void OnSceneReady() override;
  void OnFrame() override;
  // The layout for a screen of that size (points); also the type's layout
  // step, which a preview of the level runs on its copies of the scene.
  void LayOutFor(engine::Vec2 screen);

  struct Rect {
    float left = 0, bottom = 0, right = 0, top = 0;
    float Width() const { return right - left; }
    float Height() const { return top - bottom; }
    float CenterX() const { return (left + right) / 2; }
    float CenterY() const { return (bottom + top) / 2; }
  };
  // Where a group goes: its rectangle as the scene lays it out is scaled by
  // `scale` and centred on (x, y).
  struct Placement {
    float scale = 1, x = 0, y = 0;
  };

private:
  struct Member {
    // Kept from the first layout to the next resize: read as gone once destroyed.
    engine::Ref<engine::SceneObject> object;
    engine::Vec3 position, scale;
  };
  struct Group {
    std::vector<Member> members;
    Rect bounds;  // as laid out in the scene, world units
    bool empty = true;
  };
  // An overlay stands clear of the level card when it keeps at least this
  // share of the size it would have centred in the view.
  static constexpr float kSmallestBesideCard = 0.85f;
  Placement PlaceOverlay(const Rect& bounds, float viewX, float viewY, float viewW, float viewH,
                         std::optional<Rect> clearOfCard) const;
  Group Collect(const std::vector<engine::Ref<engine::SceneObject>>& objects) const;
  void Apply(const Group& group, Placement where);
  void LayOut(engine::Vec2 screen);
  float Capped(float pixelsPerUnit) const;

  Group above_, below_, corner_;
  std::vector<Group> overlays_;   // each centred on its own
  std::vector<Group> overBoard_;  // the same, on the board
  std::vector<Member> covers_;
  bool collected_ = false;
  engine::Vec2 laidOutFor_{-1, -1};
};

}  // namespace Match3
