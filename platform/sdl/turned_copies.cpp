#include "platform/sdl/turned_copies.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/sdl/partial_repaint.h"

namespace sdl {

namespace {

// Room around a captured turn's reach: what lies past the turned picture
// stays clear, and a clear pixel blends to nothing.
constexpr int kSpare = 2;

}  // namespace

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
  // Textures the frame before drew may be gone by now: only this frame's are captured.
  seen_.clear();
  for (DrawCommand& c : *commands) {
    if (!Cacheable(c)) continue;
    auto [it, fresh] = turns_.try_emplace(KeyOf(c));
    Turn& turn = it->second;
    turn.lastUsed = frame_;
    // The first time it is drawn turned, as it comes; a large one is captured
    // after the frame.
    if (fresh) {
      const float pixels = c.dst.w * c.dst.h;
      if (pixels >= kCaptureAfterFrame && pixels <= kLargestAfterFrame)
        seen_.emplace_back(it->first, c);
      continue;
    }
    if (!turn.texture && (bytes_ >= mostBytes_ || !Capture(c, &turn))) continue;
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

void TurnedCopies::Drop(Turn* turn) {
  if (!turn->texture) return;
  SDL_DestroyTexture(turn->texture);
  turn->texture = nullptr;
  --captured_;
  bytes_ -= static_cast<size_t>(turn->box.w) * static_cast<size_t>(turn->box.h) * 4;
}

void TurnedCopies::EndFrame() {
  // Looked over now and then: sparks leave many turns seen once.
  if (++frame_ % kSweepEvery != 0) return;
  for (auto it = turns_.begin(); it != turns_.end();) {
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      Drop(&it->second);
      it = turns_.erase(it);
    } else {
      ++it;
    }
  }
}

bool TurnedCopies::MakeRoom(size_t bytes) {
  if (bytes_ + bytes <= mostBytes_) return true;
  // EndFrame has counted the last frame already: its turns were used at frame_ - 1.
  std::vector<std::map<Key, Turn>::iterator> unused;
  for (auto it = turns_.begin(); it != turns_.end(); ++it)
    if (it->second.texture && it->second.lastUsed + 1 < frame_) unused.push_back(it);
  std::sort(unused.begin(), unused.end(),
            [](const auto& a, const auto& b) { return a->second.lastUsed < b->second.lastUsed; });
  for (auto it : unused) {
    if (bytes_ + bytes <= mostBytes_) break;
    // Forgotten whole: drawn again, it is new, and captured after that frame again.
    Drop(&it->second);
    turns_.erase(it);
  }
  return bytes_ + bytes <= mostBytes_;
}

void TurnedCopies::CaptureSeen(double withinMs) {
  const auto start = std::chrono::steady_clock::now();
  for (auto& [key, c] : seen_) {
    if (std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count() >= withinMs)
      break;
    auto it = turns_.find(key);
    if (it == turns_.end() || it->second.texture) continue;
    const SDL_Rect box = BoxOf(c);
    if (!MakeRoom(static_cast<size_t>(box.w + 2 * kSpare) *
                  static_cast<size_t>(box.h + 2 * kSpare) * 4))
      break;
    Capture(c, &it->second);
  }
  seen_.clear();
}

}  // namespace sdl
