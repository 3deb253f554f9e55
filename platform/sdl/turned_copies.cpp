#include "platform/sdl/turned_copies.h"

#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>

#include "platform/sdl/partial_repaint.h"

namespace sdl {

namespace {

// Turns asked for once are forgotten after this many frames, or all of them
// once there are this many: a burst's particles leave nothing behind.
constexpr std::uint64_t kSeenFrames = 120;
constexpr size_t kMostSeen = 4096;
// Smaller turns (a burst's particles) cost the renderer less than keeping
// them would: they are drawn turned each time.
constexpr float kSmallestPixels = 32 * 32;
// Copies this large are kept after the frame they are first drawn in.
constexpr float kKeptAfterFramePixels = 128 * 128;
// A frame queues at most this many of them (a glow or two, a few cards).
constexpr size_t kMostQueued = 16;

TurnedCopies::Key KeyOf(const DrawCommand& c) {
  return {c.textureId,
          c.dst.w,
          c.dst.h,
          c.dst.x - std::floor(c.dst.x),
          c.dst.y - std::floor(c.dst.y),
          c.angle,
          c.ownPivot ? c.pivot.x : 0,
          c.ownPivot ? c.pivot.y : 0,
          c.flip,
          c.ownPivot,
          false};
}

}  // namespace

size_t TurnedCopies::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<std::uint64_t>()(k.textureId);
  for (float f : {k.w, k.h, k.fracX, k.fracY, k.angle, k.pivotX, k.pivotY}) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    h = h * 1000003u ^ bits;
  }
  return h * 31u ^ static_cast<size_t>(k.flip * 4 + k.ownPivot * 2 + k.stretched);
}

TurnedCopies::~TurnedCopies() {
  for (auto& [key, kept] : kept_) SDL_DestroyTexture(kept.texture);
}

// A stretched copy drawn whole, unturned, from a whole-pixel corner: the
// renderer stretches it into a picture of the copy's whole-pixel size and
// blends that with the copy's tint, which is what a kept copy of the stretch
// blends too. A glow holding its size for a few frames stretches once.
bool KeepsStretch(const DrawCommand& c, const SDL_Rect& area) {
  if (!c.stretched || c.flip != SDL_FLIP_NONE || c.dst.x != std::floor(c.dst.x) ||
      c.dst.y != std::floor(c.dst.y))
    return false;
  // Cut by the area's edge, the renderer would stretch a part of the picture.
  const SDL_Rect box = BoxOf(c);
  return box.x >= area.x && box.y >= area.y && box.x + box.w <= area.x + area.w &&
         box.y + box.h <= area.y + area.h;
}

bool TurnedCopies::Draw(const DrawCommand& c, const SDL_Rect& area) {
  if (!c.blend || c.dst.w * c.dst.h < kSmallestPixels) return false;
  // A turned copy, stretched or not, is made whole and then cut: its key
  // holds the exact size it is stretched to.
  const bool turned = c.angle != 0;
  const bool stretchOnly = !turned && KeepsStretch(c, area);
  if (!turned && !stretchOnly) return false;
  Key key = KeyOf(c);
  if (stretchOnly) {
    // The renderer stretches to the copy's size cut to whole pixels.
    key.w = std::trunc(c.dst.w);
    key.h = std::trunc(c.dst.h);
    key.stretched = true;
  }
  auto it = kept_.find(key);
  if (it == kept_.end()) {
    // A large copy (a glow) is kept after the frame it is first drawn in, in
    // that frame's spare time: made now, a kept copy would cost the frame more
    // than the turn it replaces, and a growing glow shows each size only a
    // frame or two.
    if (c.dst.w * c.dst.h >= kKeptAfterFramePixels) {
      if (queued_.size() < kMostQueued) queued_.push_back({key, c});
      return false;
    }
    auto [seen, fresh] = seen_.try_emplace(key, frame_);
    if (fresh || frame_ - seen->second > kSeenFrames) {
      seen->second = frame_;
      if (seen_.size() > kMostSeen) seen_.clear();
      return false;
    }
    seen_.erase(seen);
    it = Keep(key, c);
    if (it == kept_.end()) return false;
  }
  Kept& k = it->second;
  k.lastDrawn = frame_;
  SDL_SetTextureColorMod(k.texture, c.tint.r, c.tint.g, c.tint.b);
  SDL_SetTextureAlphaMod(k.texture, c.tint.a);
  SDL_SetTextureBlendMode(k.texture, SDL_BLENDMODE_BLEND);
  const SDL_FRect at{c.dst.x - k.offset.x, c.dst.y - k.offset.y, static_cast<float>(k.w),
                     static_cast<float>(k.h)};
  SDL_RenderCopyF(renderer_, k.texture, nullptr, &at);
  return true;
}

TurnedCopies::KeptCopies::iterator TurnedCopies::Keep(const Key& key, const DrawCommand& c) {
  Kept made;
  if (!Make(c, &made)) return kept_.end();
  const size_t bytes = static_cast<size_t>(made.w) * static_cast<size_t>(made.h) * 4;
  // One copy this large would send the others away: it is drawn as it comes.
  if (bytes > kBudgetBytes / 4) {
    SDL_DestroyTexture(made.texture);
    return kept_.end();
  }
  kept_.emplace(key, made);
  bytes_ += bytes;
  KeepWithinBudget();
  return kept_.find(key);
}

void TurnedCopies::KeepQueued(double withinMs) {
  const auto start = std::chrono::steady_clock::now();
  for (const auto& [key, c] : queued_) {
    if (std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count() >= withinMs)
      break;
    if (kept_.find(key) == kept_.end()) Keep(key, c);
  }
  queued_.clear();
}

// The command turned by the renderer, with no blending, onto a clear texture
// as large as the box the turn may touch.
bool TurnedCopies::Make(const DrawCommand& c, Kept* kept) {
  const SDL_Rect box = BoxOf(c);
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                     box.w, box.h);
  if (!t) return false;
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  SDL_Rect clip;
  const bool clipped = SDL_RenderIsClipEnabled(renderer_);
  SDL_RenderGetClipRect(renderer_, &clip);
  SDL_BlendMode drawBlend;
  SDL_GetRenderDrawBlendMode(renderer_, &drawBlend);
  Uint8 r, g, b, a;
  SDL_GetRenderDrawColor(renderer_, &r, &g, &b, &a);
  bool made = SDL_SetRenderTarget(renderer_, t) == 0;
  if (made) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    DrawCommand plain = c;
    plain.tint = {255, 255, 255, 255};
    plain.blend = false;
    Issue(renderer_, plain, static_cast<float>(-box.x), static_cast<float>(-box.y));
    made = SDL_SetRenderTarget(renderer_, target) == 0;
  }
  SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, drawBlend);
  SDL_SetRenderDrawColor(renderer_, r, g, b, a);
  if (!made) {
    SDL_DestroyTexture(t);
    return false;
  }
  *kept = {t,
           {c.dst.x - static_cast<float>(box.x), c.dst.y - static_cast<float>(box.y)},
           box.w,
           box.h,
           frame_};
  return true;
}

void TurnedCopies::KeepWithinBudget() {
  while (bytes_ > kBudgetBytes && !kept_.empty()) {
    auto oldest = kept_.begin();
    for (auto it = kept_.begin(); it != kept_.end(); ++it)
      if (it->second.lastDrawn < oldest->second.lastDrawn) oldest = it;
    bytes_ -= static_cast<size_t>(oldest->second.w) * static_cast<size_t>(oldest->second.h) * 4;
    SDL_DestroyTexture(oldest->second.texture);
    kept_.erase(oldest);
  }
}

}  // namespace sdl
