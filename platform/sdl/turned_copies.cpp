#include "platform/sdl/turned_copies.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/partial_repaint.h"

namespace sdl {

TurnedCopies::~TurnedCopies() {
  for (auto& [key, turn] : turns_)
    if (turn.texture) SDL_DestroyTexture(turn.texture);
}

// Only blended copies placed on whole pixels: an unblended one is painted
// through masks of its own, and the renderer cuts a copy's corner to whole
// pixels, so a fraction would move the turn against its capture.
// Stretched ones only when smoothly scaled: the renderer stretches those into
// a picture of their own first, as a capture does, while a blocky stretch is
// blended as it is sampled.
bool TurnedCopies::Cacheable(const DrawCommand& c) {
  if (!c.blend || !c.texture || std::floor(c.dst.x) != c.dst.x || std::floor(c.dst.y) != c.dst.y)
    return false;
  if (c.angle != 0 || c.flip != SDL_FLIP_NONE) return true;
  SDL_ScaleMode scale = SDL_ScaleModeNearest;
  return c.stretched && SDL_GetTextureScaleMode(c.texture, &scale) == 0 &&
         scale == SDL_ScaleModeLinear;
}

// The copy turned into a cleared texture of its reach, unblended: every pixel
// of the renderer's turned picture lands there as it is.
bool TurnedCopies::Capture(const DrawCommand& c, Turn* turn) {
  // The turn's reach, with room to spare: what lies past the turned picture
  // stays clear, and a clear pixel blends to nothing.
  constexpr int kSpare = 2;
  SDL_Rect box = BoxOf(c);
  box = {box.x - kSpare, box.y - kSpare, box.w + 2 * kSpare, box.h + 2 * kSpare};
  // In the picture's own format, so the turn blends onto the output as it did.
  Uint32 format = SDL_PIXELFORMAT_ARGB8888;
  SDL_QueryTexture(c.texture, &format, nullptr, nullptr, nullptr);
  SDL_Texture* t = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, box.w, box.h);
  if (!t) return false;
  SDL_Texture* output = SDL_GetRenderTarget(renderer_);
  if (SDL_SetRenderTarget(renderer_, t) != 0) {
    SDL_DestroyTexture(t);
    return false;
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  DrawCommand raw = c;
  raw.tint = {255, 255, 255, 255};
  raw.blend = false;
  Issue(renderer_, raw, static_cast<float>(-box.x), static_cast<float>(-box.y));
  SDL_SetRenderTarget(renderer_, output);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  turn->texture = t;
  turn->id = NextTextureId();
  ++captured_;
  bytes_ += static_cast<size_t>(box.w) * static_cast<size_t>(box.h) * 4;
  turn->box = {box.x - static_cast<int>(c.dst.x), box.y - static_cast<int>(c.dst.y), box.w, box.h};
  return true;
}

// The software renderer's own layout of a turn (SDL 2's): the copy's size cut
// to whole pixels, the pivot (the centre unless given), the turned box of the
// pixel centres about it, rounded out, and the sine and cosine it turns by;
// a whole number of quarter turns it does apart.
TurnedCopies::Key TurnedCopies::KeyOf(const DrawCommand& c) {
  const int w = static_cast<int>(c.dst.w), h = static_cast<int>(c.dst.h);
  if (c.angle == 0 && c.flip == SDL_FLIP_NONE)  // only stretched
    return Key{c.textureId, w, h, 0, 0, 0, 0, w, h, 0, 0, SDL_FLIP_NONE, kStretchedOnly};
  const SDL_FPoint pivot = c.ownPivot ? c.pivot : SDL_FPoint{c.dst.w / 2.0f, c.dst.h / 2.0f};
  const double angle = c.angle;
  const double rad = angle * (M_PI / 180.0);
  const double sn = std::sin(rad), cs = std::cos(rad);
  double xs[4], ys[4];
  const double px[4] = {0.5, w - 0.5, 0.5, w - 0.5}, py[4] = {0.5, 0.5, h - 0.5, h - 0.5};
  for (int i = 0; i < 4; ++i) {
    const double sx = px[i] - pivot.x, sy = py[i] - pivot.y;
    xs[i] = cs * sx - sn * sy + pivot.x;
    ys[i] = sn * sx + cs * sy + pivot.y;
  }
  const int minX =
      static_cast<int>(std::floor(std::min(std::min(xs[0], xs[1]), std::min(xs[2], xs[3]))));
  const int maxX =
      static_cast<int>(std::ceil(std::max(std::max(xs[0], xs[1]), std::max(xs[2], xs[3]))));
  const int minY =
      static_cast<int>(std::floor(std::min(std::min(ys[0], ys[1]), std::min(ys[2], ys[3]))));
  const int maxY =
      static_cast<int>(std::ceil(std::max(std::max(ys[0], ys[1]), std::max(ys[2], ys[3]))));
  int quarter = -1;
  if (static_cast<int>(angle / 90) == angle / 90)
    quarter = ((static_cast<int>(angle / 90) % 4) + 4) % 4;
  const int isin = quarter >= 0 ? 0 : static_cast<int>(-sn * 65536.0);
  const int icos = quarter >= 0 ? 0 : static_cast<int>(cs * 65536.0);
  const int boxW = quarter >= 0 ? (quarter & 1 ? h : w) : maxX - minX;
  const int boxH = quarter >= 0 ? (quarter & 1 ? w : h) : maxY - minY;
  return Key{c.textureId, w,    h,       isin,    icos,   minX,   minY,
             boxW,        boxH, pivot.x, pivot.y, c.flip, quarter};
}

void TurnedCopies::Replace(std::vector<DrawCommand>* commands) {
  for (DrawCommand& c : *commands) {
    if (!Cacheable(c)) continue;
    auto [it, fresh] = turns_.try_emplace(KeyOf(c));
    Turn& turn = it->second;
    turn.lastUsed = frame_;
    const bool large = c.dst.w * c.dst.h >= kCaptureAtOnce;
    if (fresh && !large) continue;  // the first time: drawn turned, as it comes
    if (!turn.texture && (bytes_ >= kMostBytes || !Capture(c, &turn))) continue;
    DrawCommand plain = c;
    plain.texture = turn.texture;
    plain.textureId = turn.id;
    plain.dst = {c.dst.x + static_cast<float>(turn.box.x), c.dst.y + static_cast<float>(turn.box.y),
                 static_cast<float>(turn.box.w), static_cast<float>(turn.box.h)};
    plain.angle = 0;
    plain.ownPivot = false;
    plain.pivot = {};
    plain.flip = SDL_FLIP_NONE;
    plain.stretched = false;
    c = plain;
  }
}

void TurnedCopies::EndFrame() {
  // Looked over now and then: sparks leave many turns seen once.
  if (++frame_ % kSweepEvery != 0) return;
  for (auto it = turns_.begin(); it != turns_.end();) {
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      if (it->second.texture) {
        SDL_DestroyTexture(it->second.texture);
        --captured_;
        bytes_ -= static_cast<size_t>(it->second.box.w) * static_cast<size_t>(it->second.box.h) * 4;
      }
      it = turns_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace sdl
