#pragma once

#include <SDL.h>

#include <deque>
#include <vector>

#include "platform/sdl/draw_command.h"

namespace sdl {

// Keeps the bottom of the picture in a texture while it stays the same: the
// backdrop, the board's tiles and frame under the moving pieces, and the
// pieces too while the board is still. A frame whose first commands match the
// kept ones copies the texture and draws only the rest, so a software
// renderer blends far fewer pixels per frame.
//
// Only whole sort orders are kept (everything drawn below some order), and a
// part is added only once it has stood still for a while: a piece that moves
// would otherwise force the texture to be made again frame after frame.
class StaticLayer {
public:
  explicit StaticLayer(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~StaticLayer();
  StaticLayer(const StaticLayer&) = delete;
  StaticLayer& operator=(const StaticLayer&) = delete;

  // Fills the viewport with the background and draws the commands in order,
  // clipped to the viewport.
  void Draw(const std::vector<DrawCommand>& commands, const SDL_Rect& viewport,
            SDL_Color background);
  // How many commands the last Draw took from the kept texture.
  size_t Reused() const { return reused_; }

private:
  bool Keep(const std::vector<DrawCommand>& commands, size_t count);

  SDL_Renderer* renderer_;
  SDL_Texture* layer_ = nullptr;
  int layerW_ = 0, layerH_ = 0;
  std::vector<DrawCommand> kept_;
  std::vector<DrawCommand> previous_;
  std::deque<size_t> stillFor_;  // per recent frame: how many commands matched the frame before
  SDL_Rect viewport_{};
  SDL_Color background_{};
  size_t reused_ = 0;
};

}  // namespace sdl
