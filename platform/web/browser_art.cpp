#include "platform/web/browser_art.h"

#include <SDL.h>

#include <cstdint>

#include "platform/sdl/image_cache.h"

extern "C" {
// browser_art.js
void prickle_art_start(const char* folder);
int prickle_art_settled();
int prickle_art_draw(const char* file, int width, int height, void* pixels);
}

namespace web {

namespace {

// A fully transparent pixel takes the colour of its visible neighbours: the
// browser leaves it black, which a scaled copy would blend into a dark fringe
// along every edge.
void BleedIntoClear(SDL_Surface* s) {
  auto* const pixels = static_cast<std::uint8_t*>(s->pixels);
  const auto at = [&](int x, int y) { return pixels + y * s->pitch + x * 4; };
  for (int y = 0; y < s->h; ++y) {
    for (int x = 0; x < s->w; ++x) {
      std::uint8_t* p = at(x, y);
      if (p[3] != 0) continue;
      int r = 0, g = 0, b = 0, n = 0;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= s->w || ny >= s->h) continue;
          const std::uint8_t* q = at(nx, ny);
          if (q[3] == 0) continue;
          r += q[0];
          g += q[1];
          b += q[2];
          ++n;
        }
      }
      if (n == 0) continue;
      p[0] = static_cast<std::uint8_t>(r / n);
      p[1] = static_cast<std::uint8_t>(g / n);
      p[2] = static_cast<std::uint8_t>(b / n);
    }
  }
}

}  // namespace

void BrowserArt::StartDecoding(const std::string& folder) {
  prickle_art_start(folder.c_str());
  sdl::ImageCache::UseRasteriser(this);
}

bool BrowserArt::Settled() const { return prickle_art_settled() != 0; }

SDL_Surface* BrowserArt::Draw(const std::string& file, int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  // The browser writes whole rows of width * 4 bytes, one after another.
  if (s->pitch != width * 4 || !prickle_art_draw(file.c_str(), width, height, s->pixels)) {
    SDL_FreeSurface(s);
    return nullptr;
  }
  BleedIntoClear(s);
  return s;
}

}  // namespace web
