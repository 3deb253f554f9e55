#pragma once

#include <string>

#include "platform/sdl/art_rasteriser.h"

namespace web {

// The game's SVG pictures drawn by the browser (see browser_art.js): the
// cache asks this first and draws a picture itself when the browser has not
// decoded it (yet) or fails to draw it.
class BrowserArt final : public sdl::SvgRasteriser {
public:
  // Starts decoding every SVG under `folder` of the page's file system and
  // makes the picture cache ask this first. Once per page.
  void StartDecoding(const std::string& folder);
  // Every decode has ended, well or not.
  bool Settled() const;
  SDL_Surface* Draw(const std::string& file, int width, int height) override;
};

}  // namespace web
