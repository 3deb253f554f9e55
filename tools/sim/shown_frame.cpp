/*
 * Turns the engine's picture of the current moment into lists of texts, pictures, boards and touch
 * targets, all measured in screen pixels. ShowFrame has the engine build its draw items, sets up
 * one world-to-pixel placement from the camera, and puts every rectangle through it. The items are
 * handled first, and a second walk of the scene then adds boards and targets, because a target
 * takes its sort order from the pictures already gathered. The object pointers in the result are
 * borrowed from the engine's scene and own nothing.
 */
#include "tools/sim/shown_frame.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "board/game_grid.h"
#include "engine/frame_output_builder.h"
#include "engine/scene_object.h"
#include "engine/text_extent.h"
#include "menus/camera_controller_menu.h"
#include "tools/sim/scene_walk.h"

namespace sim {

namespace {

// World units to screen pixels through the frame's camera, as the painter
// places things.
struct ScreenPlacement {
  engine::Vec3 camera;
  float pixelsPerUnit = 1;
  float width = 0, height = 0;

  // The camera's position lands in the middle of the screen, and y is flipped because pixels grow
  // downwards. On a 540x960 screen at 96 pixels a unit, a point 1 right of and 2 above the camera
  // lands at (366, 288).
  engine::Vec2 At(engine::Vec3 world) const {
    return {width / 2 + (world.x - camera.x) * pixelsPerUnit,
            height / 2 - (world.y - camera.y) * pixelsPerUnit};
  }
  PixelRect Around(engine::Vec3 center, float worldWidth, float worldHeight) const {
    const engine::Vec2 c = At(center);
    // A negative size, as a mirroring scale gives, would otherwise swap left with right.
    const float w = std::fabs(worldWidth) * pixelsPerUnit / 2;
    const float h = std::fabs(worldHeight) * pixelsPerUnit / 2;
    return {c.x - w, c.y - h, c.x + w, c.y + h};
  }
};

// A picture that turns takes the box its corners sweep.
PixelRect TurnedBox(PixelRect r, float degrees) {
  const float a = degrees * 3.14159265f / 180.0f;
  const float c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
  const float w = r.Width(), h = r.Height();
  const float cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  // A 100x20 box turned by 90 degrees has c = 0 and s = 1, so hw is 10 and hh is 50: a 20x100 box
  // about the same centre. The absolute values above make both turning directions give the same
  // box.
  const float hw = (w * c + h * s) / 2, hh = (w * s + h * c) / 2;
  return {cx - hw, cy - hh, cx + hw, cy + hh};
}

// Starts at the object itself, since an anchor may sit on it or on any ancestor.
bool HeldInView(const engine::SceneObject& object) {
  for (const engine::SceneObject* o = &object; o; o = o->Parent())
    if (o->GetBehaviour<engine::ViewAnchor>()) return true;
  return false;
}

// Starts at the parent, so an object that carries the grid itself does not count as under a board.
bool UnderBoard(const engine::SceneObject& object) {
  for (const engine::SceneObject* o = object.Parent(); o; o = o->Parent())
    if (o->GetBehaviour<Match3::GameGrid>()) return true;
  return false;
}

ShownText TextOf(const engine::DrawItem& item, const engine::SceneObject& object,
                 const ScreenPlacement& place) {
  ShownText t;
  t.path = engine::ObjectPathOf(&object);
  t.text = item.text;
  t.object = &object;
  t.heldInView = HeldInView(object);
  t.sortOrder = item.sortOrder;
  t.pixelSize = item.letterHeight * place.pixelsPerUnit;
  t.wrapPixels = item.wrapWidth * place.pixelsPerUnit;
  // The measuring is done in letter heights: a wrap width of 6 with letters 0.5 high is passed as
  // 12, and the extent is multiplied by pixelSize afterwards. A letter height of 0 passes 0 rather
  // than dividing by it.
  const engine::TextExtent extent =
      engine::MeasureText(t.text, item.letterHeight > 0 ? item.wrapWidth / item.letterHeight : 0);
  // A wrapped text is laid out in its wrap width, each line aligned in it.
  const float w = (t.wrapPixels > 0 ? std::max(t.wrapPixels, extent.width * t.pixelSize)
                                    : extent.width * t.pixelSize);
  const float h = extent.height * t.pixelSize;
  const engine::Vec2 anchor = place.At(item.center);
  // The anchor is the middle, the left edge or the right edge of the text. With w = 200 and the
  // anchor at x = 300, left becomes 200, 300 or 100.
  float left = anchor.x - w / 2;
  if (item.align == engine::TextAlign::Left) left = anchor.x;
  if (item.align == engine::TextAlign::Right) left = anchor.x - w;
  t.rect = TurnedBox({left, anchor.y - h / 2, left + w, anchor.y + h / 2}, item.rotation);
  return t;
}

}  // namespace

ShownFrame ShowFrame(const engine::Engine& engine) {
  engine::FrameOutput output;
  engine::BuildPicture(engine, &output);
  const engine::Vec2 screen = engine.ScreenSize();
  // halfHeight is half the view's height in world units, so 960 pixels with a half height of 5
  // give 96 pixels a unit. The same scale serves both axes.
  ScreenPlacement place{output.camera.position, screen.y / (2 * output.camera.halfHeight), screen.x,
                        screen.y};
  ShownFrame frame;
  frame.width = screen.x;
  frame.height = screen.y;
  if (const engine::Camera* camera = engine.ActiveCamera())
    frame.scrollsVertically = camera->Object().GetBehaviour<Match3::CameraControllerMenu>();
  // The frame names its objects by number; the lint reports them by path.
  // One walk of the scene finds them all, rather than one walk an item.
  std::unordered_map<std::uint64_t, const engine::SceneObject*> bySequence;
  VisitAll(engine.Roots(), [&](engine::SceneObject* o) {
    // Destroyed objects stay out of the map, so an item that still names one is dropped at the
    // lookup below.
    if (!o->IsDestroyed()) bySequence.emplace(o->Sequence(), o);
    return false;
  });
  int drawnAt = 0;
  for (const engine::DrawItem& item : output.items) {
    // Counted before the skips below, so the number stays the item's place in the whole output,
    // starting at 1, and texts and pictures share one order.
    ++drawnAt;
    if (item.color.a <= 0.01f) continue;
    const auto found = bySequence.find(item.object);
    if (found == bySequence.end()) continue;
    const engine::SceneObject* object = found->second;
    if (item.kind == engine::DrawItem::Kind::Text) {
      frame.texts.push_back(TextOf(item, *object, place));
      frame.texts.back().drawnAt = drawnAt;
      continue;
    }
    ShownPicture p;
    p.drawnAt = drawnAt;
    p.path = engine::ObjectPathOf(object);
    p.object = object;
    p.sortOrder = item.sortOrder;
    p.rect = TurnedBox(place.Around(item.center, item.size.x, item.size.y), item.rotation);
    p.element = object->GetBehaviour<engine::ImageElement>() != nullptr;
    frame.pictures.push_back(p);
  }

  VisitAll(engine.Roots(), [&](engine::SceneObject* o) {
    if (!o->IsShown() || o->IsDestroyed()) return false;
    if (const auto* grid = o->GetBehaviour<Match3::GameGrid>(); grid && grid->xDim > 0) {
      // Cells are one unit wide and these are the centres of two opposite corner cells, so the box
      // is widened by half a unit on each side. Eight columns have centres 7 units apart and cover
      // 8.
      const engine::Vec2 first = grid->GetWorldPosition(0, 0);
      const engine::Vec2 last = grid->GetWorldPosition(grid->xDim - 1, grid->yDim - 1);
      const engine::Vec2 a = place.At({first.x - 0.5f, first.y + 0.5f, 0});
      const engine::Vec2 b = place.At({last.x + 0.5f, last.y - 0.5f, 0});
      frame.boards.push_back({engine::ObjectPathOf(o),
                              {a.x, a.y, b.x, b.y},
                              place.pixelsPerUnit,
                              grid->xDim,
                              grid->yDim,
                              grid->treaningLevel});
    }
    const auto* area = o->GetBehaviour<engine::TouchArea>();
    // The board's pieces are as large as its cells: the board's own rule.
    if (!area || UnderBoard(*o)) return false;
    const engine::Vec3 s = o->WorldScale();
    const engine::Vec3 p = o->Position();
    // The offset is in the object's own units: 0.5 at a scale of 2 moves the centre by one world
    // unit.
    const engine::Vec3 c{p.x + area->offset.x * s.x, p.y + area->offset.y * s.y, 0};
    ShownTarget t;
    t.path = engine::ObjectPathOf(o);
    t.object = o;
    t.heldInView = HeldInView(*o);
    // A circle is reported as the square around it, with s.x used both ways so that it stays
    // square under an uneven scale.
    t.rect = area->shape == engine::TouchShape::Circle
                 ? place.Around(c, 2 * area->radius * s.x, 2 * area->radius * s.x)
                 : place.Around(c, area->size.x * s.x, area->size.y * s.y);
    // Holds sort orders here, not places in the drawing order. Pictures of the object itself and
    // of its direct children count, and the highest wins.
    int drawnAt = INT_MIN;
    for (const ShownPicture& picture : frame.pictures)
      if (picture.object == o || picture.object->Parent() == o)
        drawnAt = std::max(drawnAt, picture.sortOrder);
    // INT_MIN means no picture was found, and such a target ranks above every picture.
    t.sortOrder = drawnAt == INT_MIN ? INT_MAX : drawnAt;
    frame.targets.push_back(t);
    return false;
  });
  return frame;
}

}  // namespace sim
