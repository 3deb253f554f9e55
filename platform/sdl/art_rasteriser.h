#pragma once

#include <string>

struct SDL_Surface;

namespace sdl {

// Another way to rasterise the game's SVG pictures than the cache's own (the
// page draws them with the browser's SVG renderer, several times faster than
// the cache's software one compiled to WebAssembly). The cache asks it
// first and rasterises the picture itself whenever it gives nothing, so a
// picture is never missing.
class SvgRasteriser {
public:
  virtual ~SvgRasteriser() = default;
  // The SVG file stretched to exactly width x height pixels, as a new
  // surface the caller frees (in any format SDL converts, with straight
  // alpha); null when it cannot be drawn this way.
  virtual SDL_Surface* Draw(const std::string& file, int width, int height) = 0;
};

}  // namespace sdl
