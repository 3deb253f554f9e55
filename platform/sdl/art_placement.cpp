#include "platform/sdl/art_placement.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/media_limits.h"

namespace sdl {

std::uint32_t RgbaOf(engine::Color c) {
  auto byte = [](float v) {
    return static_cast<std::uint32_t>(std::lround(engine::Clamp01(v) * 255));
  };
  return (byte(c.r) << 24) | (byte(c.g) << 16) | (byte(c.b) << 8) | byte(c.a);
}

ArtPlacement::ArtPlacement(const engine::FrameCamera& camera, const ViewLayout& layout,
                           SDL_Rect screen)
    : camera_(camera.position),
      pixelsPerUnit_(layout.view.y / (2 * camera.halfHeight)),
      layout_(layout),
      screen_(screen),
      view_{static_cast<int>(std::lround(layout.originX)),
            static_cast<int>(std::lround(layout.originY)),
            static_cast<int>(std::lround(layout.view.x * layout.scale)),
            static_cast<int>(std::lround(layout.view.y * layout.scale))} {}

engine::Vec2 ArtPlacement::ToOutput(engine::Vec3 world) const {
  return layout_.ViewToOutput({layout_.view.x / 2 + (world.x - camera_.x) * pixelsPerUnit_,
                               layout_.view.y / 2 - (world.y - camera_.y) * pixelsPerUnit_});
}

// The backdrop, the bottom picture when it covers the whole view, grows about
// its centre until it covers the whole screen too, so a phone taller or wider
// than the view shows the scene's own scenery to its edges, not bars.
float ArtPlacement::BackdropCover(engine::Vec2 center, float w, float h) const {
  const float left = center.x - w / 2, top = center.y - h / 2;
  const float right = left + w, bottom = top + h;
  constexpr float kSlack = 1;  // pixels of rounding
  if (left > view_.x + kSlack || top > view_.y + kSlack || right < view_.x + view_.w - kSlack ||
      bottom < view_.y + view_.h - kSlack)
    return 1;
  float cover = 1;
  const float screenW = static_cast<float>(screen_.w), screenH = static_cast<float>(screen_.h);
  if (left > 0) cover = std::max(cover, center.x / (center.x - left));
  if (right < screenW) cover = std::max(cover, (screenW - center.x) / (right - center.x));
  if (top > 0) cover = std::max(cover, center.y / (center.y - top));
  if (bottom < screenH) cover = std::max(cover, (screenH - center.y) / (bottom - center.y));
  return cover;
}

bool ArtPlacement::PlaceImage(const engine::DrawItem& item, bool bottom, Placed* out) const {
  float w = std::fabs(item.size.x) * Unit(), h = std::fabs(item.size.y) * Unit();
  if (w < 0.5f || h < 0.5f) return false;
  const engine::Vec2 c = ToOutput(item.center);
  if (bottom && item.rotation == 0) {
    const float cover = BackdropCover(c, w, h);
    w *= cover;
    h *= cover;
  }
  // Off the screen even when turned: skipped before the picture is touched.
  const float reach = (w + h) / 2;
  if (c.x + reach < 0 || c.x - reach > static_cast<float>(screen_.w) || c.y + reach < 0 ||
      c.y - reach > static_cast<float>(screen_.h))
    return false;
  *out = {c, w, h};
  return true;
}

bool ArtPlacement::KeepOnScreenPart(Placed* at) const {
  // As the painter lays a texture made for the size: whole pixels from a
  // rounded corner.
  auto whole = [](float size) {
    return static_cast<float>(
        std::clamp(static_cast<int>(std::lround(std::fabs(size))), 1, kMaxPictureSide));
  };
  const float w = whole(at->width), h = whole(at->height);
  const float left = std::round(at->center.x - w / 2), top = std::round(at->center.y - h / 2);
  const float l = std::max(left, 0.0f), t = std::max(top, 0.0f);
  const float r = std::min(left + w, static_cast<float>(screen_.w));
  const float b = std::min(top + h, static_cast<float>(screen_.h));
  if (r <= l || b <= t) return false;
  *at = {{(l + r) / 2, (t + b) / 2}, r - l, b - t};
  return true;
}

}  // namespace sdl
