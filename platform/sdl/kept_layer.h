#pragma once

#include <SDL.h>

#include <span>

#include "platform/sdl/draw_command.h"
#include "platform/sdl/partial_repaint.h"

namespace sdl {

// The picture's bottom layers (the backdrop, the board's tiles and borders)
// kept in a texture of the output's size and pixel format, so a frame copies
// them in one piece instead of blending every tile again. The texture keeps
// its pixels between frames: when the layer's commands change, only where
// they changed is painted again, as on the output itself. Copied opaque onto
// an output of the same format, its pixels are the very ones painting the
// commands there would give.
class KeptLayer {
public:
  KeptLayer(SDL_Renderer* renderer, Uint32 outputFormat)
      : renderer_(renderer), format_(outputFormat), painter_(renderer) {}
  ~KeptLayer();
  KeptLayer(const KeptLayer&) = delete;
  KeptLayer& operator=(const KeptLayer&) = delete;

  // Brings the texture to the painting of `commands` over `background` on
  // `screen`; null when the renderer cannot keep one (no texture targets),
  // and the frame is painted without it.
  SDL_Texture* Update(std::span<const DrawCommand> commands, const SDL_Rect& screen,
                      SDL_Color background);
  // The texture lost its pixels (a device reset): the next Update paints it whole.
  void Forget() { painter_.Forget(); }

private:
  bool Fits(const SDL_Rect& screen);

  SDL_Renderer* renderer_;
  Uint32 format_;
  SDL_Texture* texture_ = nullptr;
  int width_ = 0, height_ = 0;
  bool unsupported_ = false;
  PartialRepaint painter_;
};

}  // namespace sdl
