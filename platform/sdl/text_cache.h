#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "engine/log.h"
#include "engine/text_align.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/texture_store.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {
class Log;
}

namespace sdl {

// The game's texts, rendered in their colour on transparent into textures
// of the store, once per text, font, size, wrapping and colour. (The colour
// is rendered in, not tinted on: a software renderer blends tinted copies
// slowly.)
//
// A text whose size changes from frame to frame (a title zooming in) is not
// rendered again at every size: while it grows or shrinks it is drawn from a
// rendering it has, scaled, and rendered at its size once it holds it two
// frames running.
//
// Texts a scene will show first may be rendered ahead of need (`ArtPreparer`,
// in a frame's spare time).
//
// A face whose file is still to come (`later_files`: the page's Korean font)
// is asked for again once it is in; a text that wants it meanwhile is drawn
// as well as the other face can, and rendered again before the first text of
// the frame after the file arrived, so it then looks exactly as if the font
// had been there from the start.
class TextCache {
public:
  using Rendered = StoredTexture;
  using TextKey = sdl::TextKey;
  enum class Face { Sans, Korean };

  // The rendering a text item asks for at `unit` output pixels per world
  // unit; false when it is too small to be drawn. The painter and the art
  // forecast both ask through it, so a forecast names the very renderings.
  static bool KeyFor(const std::string& text, const std::string& font, float letterHeight,
                     float wrapWidth, engine::TextAlign align, std::uint32_t rgba, float unit,
                     TextKey* key);

  TextCache(TextureStore& store, FontFiles fonts, engine::Log& log);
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
  // Forgets the sizes asked long ago; call once per drawn frame, before the store's.
  void EndFrame();

  // ---- texts rendered ahead of need ----
  bool Holds(const TextKey& key) const { return store_.Holds(key); }
  // Renders the text now unless it is held already.
  void Prepare(const TextKey& key);
  // Texts rendered when first drawn rather than ahead of need.
  std::uint64_t RenderedOnDemand() const { return onDemand_; }

  // The face that draws the text: the one asked for, unless only the other
  // has every letter of it (Hangul in a "sans" label, Cyrillic in a "korean" one).
  Face ChooseFace(const std::string& text, const std::string& font);

private:
  // The face's font, opened once and set to each letter height it renders
  // at (a font opened per size held its tables again each time).
  TTF_Font* FontOf(Face face);
  TTF_Font* SizedFont(Face face, int pixels);
  const std::string& FileOf(Face face) const;
  // The late font file a text in `font` waits for, or null.
  const std::string* AwaitedFile(const std::string& text, const std::string& font);
  // Drops the renderings that stood in for a font that has come since.
  void TakeArrivals();
  const Rendered* NearestRendering(const TextKey& key);
  const Rendered* Render(const TextKey& key);

  TextureStore& store_;
  FontFiles files_;
  engine::Log& log_;
  struct OpenFont {
    TTF_Font* font = nullptr;
    int pixels = 0;  // the letter height it is set to
  };
  std::map<Face, OpenFont> fonts_;
  // The size each text was asked at, and in which frame: (text, font, align, colour).
  using Family = std::tuple<std::string, std::string, engine::TextAlign, std::uint32_t>;
  struct Asked {
    int pixels = 0;
    std::uint64_t frame = 0;
  };
  std::map<Family, Asked> asked_;
  std::uint64_t onDemand_ = 0;
  std::uint64_t arrivalsTaken_ = 0;
  std::uint64_t arrivalsLookedAtInFrame_ = ~std::uint64_t{0};
};

}  // namespace sdl
