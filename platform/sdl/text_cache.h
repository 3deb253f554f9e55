#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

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
//
// Texts a scene will show first may be rendered ahead of need (`ArtPreparer`,
// in a frame's spare time) and kept ready however long they rest.
//
// A face whose file is still to come (`later_files`: the page's Korean font)
// is asked for again once it is in; a text that wants it meanwhile is drawn
// as well as the other face can, and rendered again before the first text of
// the frame after the file arrived, so it then looks exactly as if the font
// had been there from the start.
class TextCache {
public:
  struct Rendered {
    SDL_Texture* texture = nullptr;
    std::uint64_t id = 0;
    int width = 0, height = 0;
    int pixels = 0;  // the letter height it was rendered at
    std::uint64_t lastUsed = 0;
    bool keptReady = false;  // asked to be kept ready (KeepReady): never dropped for resting
    // The font file still to come that this rendering stands in for (drawn in
    // the other face, or not at all); empty when it is drawn as it will stay.
    std::string standsInFor;
  };
  enum class Face { Sans, Korean };

  // One rendering: the text in a font at a letter height, wrapped at a width
  // (0: only at line breaks), aligned, in a colour (RGBA).
  struct TextKey {
    std::string text, font;
    int pixels = 0, wrapPixels = 0;
    engine::TextAlign align = engine::TextAlign::Center;
    std::uint32_t rgba = 0;
    friend bool operator<(const TextKey& a, const TextKey& b) {
      return std::tie(a.text, a.font, a.pixels, a.wrapPixels, a.align, a.rgba) <
             std::tie(b.text, b.font, b.pixels, b.wrapPixels, b.align, b.rgba);
    }
  };
  // The rendering a text item asks for at `unit` output pixels per world
  // unit; false when it is too small to be drawn. The painter and the art
  // forecast both ask through it, so a forecast names the very renderings.
  static bool KeyFor(const std::string& text, const std::string& font, float letterHeight,
                     float wrapWidth, engine::TextAlign align, std::uint32_t rgba, float unit,
                     TextKey* key);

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
  // The same for a key as KeyFor makes it (its sizes in range), copied no further.
  const Rendered* Get(const TextKey& key);
  // Drops texts not drawn for a while; call once per drawn frame.
  void EndFrame();

  // ---- texts rendered ahead of need ----
  bool Holds(const TextKey& key) const;
  // Renders the text now unless it is held already.
  void Prepare(const TextKey& key);
  // These renderings stay however long they rest; the others as before.
  void KeepReady(std::set<TextKey> keys);
  // Texts rendered when first drawn rather than ahead of need.
  std::uint64_t RenderedOnDemand() const { return onDemand_; }

  // The face that draws the text: the one asked for, unless only the other
  // has every letter of it (Hangul in a "sans" label, Cyrillic in a "korean" one).
  Face ChooseFace(const std::string& text, const std::string& font);

private:
  TTF_Font* FontOf(Face face, int pixels);
  const std::string& FileOf(Face face) const;
  // The late font file a text in `font` waits for, or null.
  const std::string* AwaitedFile(const std::string& text, const std::string& font);
  // Drops the renderings that stood in for a font that has come since.
  void TakeArrivals();
  void Drop(Rendered& r, bool served);
  using Key = TextKey;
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
  std::set<TextKey> keepReady_;
  std::uint64_t onDemand_ = 0;
  std::uint64_t arrivalsTaken_ = 0;
  std::uint64_t arrivalsLookedAtInFrame_ = ~std::uint64_t{0};
};

}  // namespace sdl
