#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "engine/components.h"
#include "platform/sdl/fonts.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {
class Log;
}

namespace sdl {

// Rendered texts in their colour on transparent, kept while they are drawn
// and dropped a few seconds after they last were. (The colour is rendered in,
// not tinted on: a software renderer blends tinted copies slowly.)
//
// A text whose size changes from frame to frame (a title zooming in) is not
// rendered again at every size: while it grows or shrinks it is drawn from a
// rendering it has, scaled, and rendered at its size once it holds it two
// frames running.
class TextCache {
public:
  struct Rendered {
    SDL_Texture* texture = nullptr;
    std::uint64_t id = 0;
    int width = 0, height = 0;
    int pixels = 0;  // the letter height it was rendered at
    std::uint64_t lastUsed = 0;
  };
  enum class Face { Sans, Korean };

  TextCache(SDL_Renderer* renderer, FontFiles fonts, engine::Log& log);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The text at a letter height of `pixels`, wrapped at `wrapPixels` (0: only
  // at line breaks), lines aligned within the block, in the colour `rgba`.
  // Null for an empty text or when nothing can be drawn. Its `pixels` may
  // differ from those asked while the size changes: it is then drawn scaled.
  const Rendered* Get(const std::string& text, const std::string& font, int pixels, int wrapPixels,
                      engine::TextAlign align, std::uint32_t rgba);
  // Drops texts not drawn for a while; call once per drawn frame.
  void EndFrame();

  // The face that draws the text: the one asked for, unless only the other
  // has every letter of it (Hangul in a "sans" label, Cyrillic in a "korean" one).
  Face ChooseFace(const std::string& text, const std::string& font);

private:
  TTF_Font* FontOf(Face face, int pixels);
  using Key = std::tuple<std::string, std::string, int, int, engine::TextAlign, std::uint32_t>;
  const Rendered* NearestRendering(const Key& key);
  const Rendered* Render(const Key& key);

  SDL_Renderer* renderer_;
  FontFiles files_;
  engine::Log& log_;
  std::map<std::pair<Face, int>, TTF_Font*> fonts_;
  std::map<Key, Rendered> texts_;
  // The size each text was asked at, and in which frame: (text, font, align, colour).
  using Family = std::tuple<std::string, std::string, engine::TextAlign, std::uint32_t>;
  struct Asked {
    int pixels = 0;
    std::uint64_t frame = 0;
  };
  std::map<Family, Asked> asked_;
  std::uint64_t frame_ = 0;
};

}  // namespace sdl
