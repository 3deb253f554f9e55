#include "platform/sdl/draw_command.h"

namespace sdl {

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
