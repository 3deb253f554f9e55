#include "platform/sdl/draw_command.h"

#include <algorithm>
#include <cmath>

namespace sdl {

namespace {

// How far a turn may leave the farthest pixel from where the exact one puts it.
constexpr float kTurnStepPixels = 0.25f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979f;

}  // namespace

void SnapTurn(DrawCommand* c) {
  if (c->angle == 0) return;
  const float px = c->ownPivot ? c->pivot.x : c->dst.w / 2;
  const float py = c->ownPivot ? c->pivot.y : c->dst.h / 2;
  const float reachX = std::max(std::fabs(px), std::fabs(c->dst.w - px));
  const float reachY = std::max(std::fabs(py), std::fabs(c->dst.h - py));
  const float reach = std::hypot(reachX, reachY);
  if (reach <= kTurnStepPixels) return;
  const float step = kTurnStepPixels / reach * kRadToDeg;
  const float snapped = std::round(c->angle / step) * step;
  c->angle = snapped == 0 ? 0 : snapped;  // no "-0": a plain copy is faster
}

void Issue(SDL_Renderer* renderer, const DrawCommand& c, float dx, float dy) {
  SDL_SetTextureColorMod(c.texture, c.tint.r, c.tint.g, c.tint.b);
  SDL_SetTextureAlphaMod(c.texture, c.tint.a);
  SDL_SetTextureBlendMode(c.texture, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  const SDL_FRect dst{c.dst.x + dx, c.dst.y + dy, c.dst.w, c.dst.h};
  // Unturned copies take the plain path, which a software renderer does much
  // faster than a turned one.
  if (c.angle == 0 && c.flip == SDL_FLIP_NONE) {
    SDL_RenderCopyF(renderer, c.texture, nullptr, &dst);
    return;
  }
  SDL_RenderCopyExF(renderer, c.texture, nullptr, &dst, c.angle, c.ownPivot ? &c.pivot : nullptr,
                    static_cast<SDL_RendererFlip>(c.flip));
}

}  // namespace sdl
