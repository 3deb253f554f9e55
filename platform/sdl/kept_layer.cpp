/*
 * Paints a frame's bottom commands into a texture that Update returns for copying. Update has Fits
 * match the texture to the screen's size first, then lets the painter draw into it.
 */
#include "platform/sdl/kept_layer.h"

namespace sdl {

KeptLayer::~KeptLayer() {
  if (texture_) SDL_DestroyTexture(texture_);
}

bool KeptLayer::Fits(const SDL_Rect& screen) {
  if (texture_ && width_ == screen.w && height_ == screen.h) return true;
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  // What the painter remembers belongs to the old texture; a new one has undefined pixels and must
  // be painted whole.
  painter_.Forget();
  if (unsupported_ || !SDL_RenderTargetSupported(renderer_)) {
    // Final for this object: later sizes fail here too.
    unsupported_ = true;
    return false;
  }
  texture_ = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_TARGET, screen.w, screen.h);
  if (!texture_) {
    unsupported_ = true;  // not tried again every frame
    return false;
  }
  width_ = screen.w;
  height_ = screen.h;
  // Copied as it is: its pixels replace the output's.
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
  return true;
}

SDL_Texture* KeptLayer::Update(std::span<const DrawCommand> commands, const SDL_Rect& screen,
                               SDL_Color background) {
  if (commands.empty() || screen.w <= 0 || screen.h <= 0 || !Fits(screen)) return nullptr;
  // Put back after painting, or the caller's later drawing would land in the layer.
  SDL_Texture* output = SDL_GetRenderTarget(renderer_);
  if (SDL_SetRenderTarget(renderer_, texture_) != 0) return nullptr;
  painter_.Draw(commands, {0, 0, screen.w, screen.h}, background);
  SDL_SetRenderTarget(renderer_, output);
  return texture_;
}

}  // namespace sdl
