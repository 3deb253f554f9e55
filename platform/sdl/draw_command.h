#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>

namespace sdl {

// One texture copy onto the output, as the renderer will do it. Two equal
// commands draw the same pixels, which lets a frame reuse what the frame
// before drew.
struct DrawCommand {
  SDL_Texture* texture = nullptr;
  std::uint64_t textureId = 0;  // unique for the cache's lifetime: textures get reused addresses
  SDL_FRect dst{};
  float angle = 0;  // clockwise degrees, as SDL turns
  SDL_FPoint pivot{};
  bool ownPivot = false;  // turn about `pivot` rather than the centre
  int flip = SDL_FLIP_NONE;
  SDL_Color tint{255, 255, 255, 255};
  bool blend = true;
  bool stretched = false;  // the texture's size is not the destination's
  int sortOrder = 0;       // what it is drawn among; not part of what it draws

  friend bool operator==(const DrawCommand& a, const DrawCommand& b) {
    return a.textureId == b.textureId && a.dst.x == b.dst.x && a.dst.y == b.dst.y &&
           a.dst.w == b.dst.w && a.dst.h == b.dst.h && a.angle == b.angle &&
           a.ownPivot == b.ownPivot &&
           (!a.ownPivot || (a.pivot.x == b.pivot.x && a.pivot.y == b.pivot.y)) &&
           a.flip == b.flip && a.tint.r == b.tint.r && a.tint.g == b.tint.g &&
           a.tint.b == b.tint.b && a.tint.a == b.tint.a && a.blend == b.blend &&
           a.stretched == b.stretched;
  }
};

// Rounds a turned copy's angle to steps that move its farthest pixel from the
// pivot by a quarter of a pixel, and a turn under half a step to none. A picture
// that sways slowly (the hedgehog) then keeps its angle for a few frames, which
// a frame diff spares, and its unseen changes cost no new turn of it.
void SnapTurn(DrawCommand* command);

// Draws the command shifted by (dx, dy) output pixels.
void Issue(SDL_Renderer* renderer, const DrawCommand& c, float dx = 0, float dy = 0);

inline std::uint64_t NextTextureId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

}  // namespace sdl
