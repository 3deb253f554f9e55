#include "levels/screen_layout.h"

#include <algorithm>
#include <cmath>

#include "board/game_grid.h"
#include "engine/engine.h"
#include "engine/scene_object.h"

namespace Match3 {

namespace {

using Rect = ScreenLayout::Rect;

void Include(Rect* r, bool* empty, const Rect& more) {
  if (*empty) {
    *r = more;
    *empty = false;
    return;
  }
  r->left = std::min(r->left, more.left);
  r->right = std::max(r->right, more.right);
  r->bottom = std::min(r->bottom, more.bottom);
  r->top = std::max(r->top, more.top);
}

// The picture an object draws itself, if any: its size in its own units.
bool PictureSize(const engine::SceneObject& o, engine::Vec2* size) {
  if (const auto* s = o.GetBehaviour<engine::Sprite>()) {
    *size = s->size;
    return true;
  }
  if (const auto* e = o.GetBehaviour<engine::ImageElement>()) {
    *size = e->size;
    return true;
  }
  return false;
}

bool IsOneOf(const engine::SceneObject* o,
             const std::vector<engine::Ref<engine::SceneObject>>& list) {
  for (const auto& r : list)
    if (r.Get() == o) return true;
  return false;
}

// Every picture under `o` as the scene lays it out, hidden ones too (a card
// still to come), leaving out the covers, which take the whole view.
void AddPictures(const engine::SceneObject& o,
                 const std::vector<engine::Ref<engine::SceneObject>>& covers, Rect* r,
                 bool* empty) {
  if (IsOneOf(&o, covers)) return;
  engine::Vec2 size;
  if (PictureSize(o, &size)) {
    const engine::Vec3 p = o.Position();
    const engine::Vec3 s = o.WorldScale();
    const float w = std::fabs(size.x * s.x) / 2, h = std::fabs(size.y * s.y) / 2;
    Include(r, empty, {p.x - w, p.y - h, p.x + w, p.y + h});
  }
  for (const engine::SceneObject* child : o.Children()) AddPictures(*child, covers, r, empty);
}

}  // namespace

ScreenLayout::Group ScreenLayout::Collect(
    const std::vector<engine::Ref<engine::SceneObject>>& objects) const {
  Group g;
  for (const auto& ref : objects) {
    engine::SceneObject* o = ref.Get();
    if (!o) continue;
    g.members.push_back({o, o->Position(), o->LocalScale()});
    AddPictures(*o, covers, &g.bounds, &g.empty);
  }
  return g;
}

void ScreenLayout::Apply(const Group& group, Placement where) {
  if (group.empty) return;
  const float cx = group.bounds.CenterX(), cy = group.bounds.CenterY();
  for (const Member& m : group.members) {
    if (!m.object) continue;
    m.object->SetPosition({where.x + (m.position.x - cx) * where.scale,
                           where.y + (m.position.y - cy) * where.scale, m.position.z});
    m.object->SetLocalScale({m.scale.x * where.scale, m.scale.y * where.scale, m.scale.z});
  }
}

void ScreenLayout::OnSceneReady() { LayOutFor(GetEngine().ScreenSize()); }

void ScreenLayout::OnFrame() {
  if (collected_ && GetEngine().ScreenSize().x == laidOutFor_.x &&
      GetEngine().ScreenSize().y == laidOutFor_.y)
    return;
  LayOutFor(GetEngine().ScreenSize());
}

void ScreenLayout::LayOutFor(engine::Vec2 screen) {
  if (!collected_) {
    above_ = Collect(above);
    below_ = Collect(below);
    corner_ = Collect(corner);
    for (const auto& ref : overlays) overlays_.push_back(Collect({ref}));
    for (const auto& ref : overBoard) overBoard_.push_back(Collect({ref}));
    for (const auto& ref : covers)
      if (engine::SceneObject* o = ref.Get())
        covers_.push_back({o, o->Position(), o->LocalScale()});
    collected_ = true;
  }
  LayOut(screen);
}

ScreenLayout::Placement ScreenLayout::PlaceOverlay(const Rect& o, float viewX, float viewY,
                                                   float viewW, float viewH,
                                                   std::optional<Rect> clearOfCard) const {
  const float whole =
      std::min({1.0f, (viewW - 2 * gap) / o.Width(), (viewH - 2 * gap) / o.Height()});
  if (clearOfCard) {
    // Beside the level card (the hedgehog and the board go under the
    // shade), when the card over the level is not made much smaller for it.
    const Rect& r = *clearOfCard;
    const float beside =
        std::min({whole, (r.Width() - 2 * gap) / o.Width(), (r.Height() - 2 * gap) / o.Height()});
    if (beside >= kSmallestBesideCard * whole) return {beside, r.CenterX(), r.CenterY()};
  }
  return {whole, viewX, viewY};
}

float ScreenLayout::Capped(float pixelsPerUnit) const {
  return largestCellPixels > 0 ? std::min(pixelsPerUnit, largestCellPixels) : pixelsPerUnit;
}

void ScreenLayout::LayOut(engine::Vec2 screen) {
  engine::Camera* cam = camera.Get();
  const GameGrid* grid = board.Get();
  laidOutFor_ = screen;
  if (!cam || !grid || grid->xDim <= 0 || grid->yDim <= 0 || screen.x <= 0 || screen.y <= 0) return;
  const float cols = static_cast<float>(grid->xDim), rows = static_cast<float>(grid->yDim);
  const engine::Vec2 first = grid->GetWorldPosition(0, 0);
  const engine::Vec2 last = grid->GetWorldPosition(grid->xDim - 1, grid->yDim - 1);
  const Rect cells{first.x - 0.5f, last.y - 0.5f, last.x + 0.5f, first.y + 0.5f};
  const Rect a = above_.bounds, b = below_.bounds, c = corner_.bounds;
  const float cornerHeight = corner_.empty ? 0 : c.Height();

  float pixelsPerUnit = 0, viewX = 0, viewY = 0;
  Placement placeAbove, placeBelow, placeCorner;
  // The part of the view clear of the level card (under it upright, right of
  // it on a wide screen): a card over the level stands there where it fits,
  // so the level card is not cut in half.
  std::optional<Rect> clearOfCard;
  if (screen.x / screen.y < sideBySideAspect) {
    // Upright: the board across the screen, the card over it, the hedgehog under it.
    const float margin = std::clamp(screen.x / uprightCellPixels - cols, 0.0f, frame);
    pixelsPerUnit = Capped(screen.x / (cols + margin));
    const float viewW = screen.x / pixelsPerUnit, viewH = screen.y / pixelsPerUnit;
    // The frame's bricks above and below the board give way to the card and
    // the hedgehog when they have no room otherwise.
    float frameShown = margin;
    auto fit = [&](bool besideCorner, float* sa, float* sb) {
      const float aboveW = viewW - gap - (besideCorner ? c.Width() + gap : 0);
      *sa = above_.empty ? 0 : std::min(1.0f, aboveW / a.Width());
      *sb = below_.empty ? 0 : std::min(1.0f, (viewW - gap) / b.Width());
      const float groupsH = a.Height() * *sa + b.Height() * *sb;
      frameShown = groupsH > viewH - rows - margin - 2 * gap ? 0 : margin;
      const float room = viewH - rows - frameShown - 2 * gap;
      if (groupsH > room && groupsH > 0) {
        const float k = std::max(0.5f, room / groupsH);
        *sa *= k;
        *sb *= k;
      }
      return std::max(0.0f, room - a.Height() * *sa - b.Height() * *sb);
    };
    // Where there is room the corner's button stands over the card; where
    // there is not, beside it.
    float sa = 0, sb = 0;
    float spare = fit(false, &sa, &sb);
    const bool besideCorner = !corner_.empty && spare < cornerHeight;
    if (besideCorner) spare = fit(true, &sa, &sb);
    const float inset = besideCorner ? 0 : std::min(spare, cornerHeight);
    const float boardTop = cells.top + frameShown / 2, boardBottom = cells.bottom - frameShown / 2;
    viewX = cells.CenterX();
    const float aboveX = besideCorner ? viewX - (c.Width() + gap) / 2 : viewX;
    placeAbove = {sa, aboveX, boardTop + gap + a.Height() * sa / 2};
    placeBelow = {sb, viewX, boardBottom - gap - b.Height() * sb / 2};
    const float top = boardTop + gap + a.Height() * sa + inset;
    const float bottom = boardBottom - gap - b.Height() * sb;
    viewY = (top + bottom) / 2;
    if (!above_.empty)
      clearOfCard = Rect{viewX - viewW / 2, viewY - viewH / 2, viewX + viewW / 2, boardTop + gap};
    const float viewTop = viewY + screen.y / pixelsPerUnit / 2;
    placeCorner = {1, viewX + viewW / 2 - gap / 2 - c.Width() / 2,
                   viewTop - gap / 2 - c.Height() / 2};
  } else {
    // Wide: the board fills the height on the right, the card and the
    // hedgehog stand beside it on the left.
    const float margin = std::clamp(screen.y / sideBySideCellPixels - rows, 0.0f, frame);
    const float columnW = std::max(above_.empty ? 0 : a.Width(), below_.empty ? 0 : b.Width());
    const float byHeight = screen.y / (rows + margin);
    const float byWidth = screen.x / (cols + margin + columnW + 3 * gap);
    pixelsPerUnit = Capped(std::min(byHeight, std::max(byWidth, sideBySideCellPixels)));
    const float viewW = screen.x / pixelsPerUnit, viewH = screen.y / pixelsPerUnit;
    const float boardW = cols + margin;
    const float columnRoom = viewW - boardW - 3 * gap;
    float sa = above_.empty ? 0 : std::min(1.0f, columnRoom / a.Width());
    float sb = below_.empty ? 0 : std::min(1.0f, columnRoom / b.Width());
    const float groupsH = a.Height() * sa + b.Height() * sb;
    const float room = viewH - 3 * gap - cornerHeight;
    if (groupsH > room && groupsH > 0) {
      const float k = std::max(0.5f, room / groupsH);
      sa *= k;
      sb *= k;
    }
    const float usedW = std::max(a.Width() * sa, b.Width() * sb);
    const float spareW = std::max(0.0f, columnRoom - usedW);
    const float viewRight = cells.right + margin / 2 + gap + spareW / 3;
    viewX = viewRight - viewW / 2;
    viewY = cells.CenterY();
    const float columnX = (viewX - viewW / 2 + cells.left - margin / 2) / 2;
    const float stackH = a.Height() * sa + gap + b.Height() * sb;
    const float stackTop =
        std::min(viewY + viewH / 2 - gap - cornerHeight, viewY + stackH / 2 + cornerHeight / 2);
    placeAbove = {sa, columnX, stackTop - a.Height() * sa / 2};
    placeBelow = {sb, columnX, stackTop - a.Height() * sa - gap - b.Height() * sb / 2};
    // The corner's button stands at the top of the column, clear of the board.
    if (!above_.empty)
      clearOfCard =
          Rect{columnX + usedW / 2, viewY - viewH / 2, viewX + viewW / 2, viewY + viewH / 2};
    placeCorner = {1, cells.left - margin / 2 - gap - c.Width() / 2,
                   viewY + viewH / 2 - gap / 2 - c.Height() / 2};
  }

  const float viewW = screen.x / pixelsPerUnit, viewH = screen.y / pixelsPerUnit;
  cam->layoutAspect = 0;
  cam->halfHeight = viewH / 2;
  const engine::Vec3 at = cam->Object().Position();
  cam->Object().SetPosition({viewX, viewY, at.z});
  Apply(above_, placeAbove);
  Apply(below_, placeBelow);
  Apply(corner_, placeCorner);
  for (const Group& overlay : overlays_) {
    if (!overlay.empty)
      Apply(overlay, PlaceOverlay(overlay.bounds, viewX, viewY, viewW, viewH, clearOfCard));
  }
  // What is said over the board stays on the board's cells, seen whole, in
  // their lower half: the points of a cleared board rise from its middle.
  const float boardSeenW = std::min(cells.Width(), viewW) - gap;
  const float boardSeenH = std::min(cells.Height(), viewH) / 2 - gap;
  for (const Group& notice : overBoard_) {
    if (notice.empty) continue;
    const Rect o = notice.bounds;
    Apply(notice, {std::min({1.0f, boardSeenW / o.Width(), boardSeenH / o.Height()}),
                   cells.CenterX(), cells.CenterY() - cells.Height() / 4});
  }
  // The shades and the backdrop go over everything in view, a little past its
  // edges, in their own proportions, standing on its bottom edge (a meadow's
  // grass stays in sight).
  for (const Member& m : covers_) {
    engine::Vec2 size;
    if (!m.object || !PictureSize(*m.object, &size) || size.x == 0 || size.y == 0) continue;
    const engine::SceneObject* parent = m.object->Parent();
    const engine::Vec3 ps = parent ? parent->WorldScale() : engine::Vec3{1, 1, 1};
    const float s = 1.05f * std::max(viewW / std::fabs(size.x * ps.x * m.scale.x),
                                     viewH / std::fabs(size.y * ps.y * m.scale.y));
    m.object->SetLocalScale({m.scale.x * s, m.scale.y * s, m.scale.z});
    const float height = std::fabs(size.y * ps.y * m.scale.y) * s;
    m.object->SetPosition({viewX, viewY - 1.05f * viewH / 2 + height / 2, m.position.z});
  }
}

}  // namespace Match3
