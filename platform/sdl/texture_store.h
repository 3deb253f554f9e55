#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <type_traits>
#include <variant>

#include "engine/text_align.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace sdl {

// The tint that leaves a picture as it is.
inline constexpr std::uint32_t kNoTint = 0xFFFFFFFF;

// One picture's texture: a picture file rasterised at a size, grey or not,
// tinted (a bitmap has only its own size: 0x0).
struct PictureKey {
  std::string file;
  int width = 0, height = 0;
  bool grey = false;
  std::uint32_t tint = kNoTint;
  // By hand: the page's library has no three-way comparison of strings.
  friend bool operator<(const PictureKey& a, const PictureKey& b) {
    return std::tie(a.file, a.width, a.height, a.grey, a.tint) <
           std::tie(b.file, b.width, b.height, b.grey, b.tint);
  }
  friend bool operator==(const PictureKey& a, const PictureKey& b) {
    return std::tie(a.file, a.width, a.height, a.grey, a.tint) ==
           std::tie(b.file, b.width, b.height, b.grey, b.tint);
  }
};

// One text's texture: the text in a font at a letter height, wrapped at a
// width (0: only at line breaks), aligned, in a colour (RGBA).
struct TextKey {
  std::string text, font;
  int pixels = 0, wrapPixels = 0;
  engine::TextAlign align = engine::TextAlign::Center;
  std::uint32_t rgba = 0;
  friend bool operator<(const TextKey& a, const TextKey& b) {
    return std::tie(a.text, a.font, a.pixels, a.wrapPixels, a.align, a.rgba) <
           std::tie(b.text, b.font, b.pixels, b.wrapPixels, b.align, b.rgba);
  }
  friend bool operator==(const TextKey& a, const TextKey& b) {
    return std::tie(a.text, a.font, a.pixels, a.wrapPixels, a.align, a.rgba) ==
           std::tie(b.text, b.font, b.pixels, b.wrapPixels, b.align, b.rgba);
  }
};

// A texture the painter copies from, as the store holds it.
struct StoredTexture {
  SDL_Texture* texture = nullptr;  // null: it could not be made (kept, so not tried each frame)
  std::uint64_t id = 0;            // unique for the program's life: addresses get reused
  int width = 0, height = 0;
  bool opaque = false;  // no transparent pixel: may be copied without blending
  bool tinted = false;  // a picture's tint is in its pixels already
  int pixels = 0;       // a text's letter height as rendered
  // The font file still to come that a text's rendering stands in for (drawn
  // in the other face, or not at all); empty when it is drawn as it will stay.
  std::string standsInFor;
  std::uint64_t lastUsed = 0;  // the store's frame it was last drawn (or made)
  bool keptReady = false;      // among what the scenes to come need: never dropped
};

// Every texture of the game's pictures and texts, under one budget of bytes.
// Each is made once per key and kept while it is drawn. What the scene on
// screen and the scenes it may lead to need is kept ready (KeepReady) and
// never dropped; the rest rests while the store holds no more than its
// budget, and beyond it the least recently drawn goes first. The budget is
// a number of screenfuls of the output's pixels, so any screen keeps the
// same share of its scenes' art.
class TextureStore {
public:
  using Key = std::variant<PictureKey, TextKey>;
  // Keys in order, pictures before texts; a picture's or a text's key is
  // looked up as it is, not copied into a Key.
  struct KeyOrder {
    using is_transparent = void;
    bool operator()(const Key& a, const Key& b) const { return a < b; }
    template <class K>
    bool operator()(const Key& a, const K& b) const {
      return a.index() != IndexOf<K>() ? a.index() < IndexOf<K>() : std::get<K>(a) < b;
    }
    template <class K>
    bool operator()(const K& a, const Key& b) const {
      return b.index() != IndexOf<K>() ? IndexOf<K>() < b.index() : a < std::get<K>(b);
    }
    template <class K>
    static constexpr size_t IndexOf() {
      return std::is_same_v<K, PictureKey> ? 0 : 1;
    }
  };
  using Entries = std::map<Key, StoredTexture, KeyOrder>;

  // Screenfuls of the output the store holds at most (each 4 bytes a pixel);
  // never less than kLeastBudgetBytes.
  static constexpr std::int64_t kBudgetScreens = 20;
  static constexpr std::int64_t kLeastBudgetBytes = 16 << 20;
  // A texture drawn within this many frames is on screen: never dropped.
  static constexpr std::uint64_t kOnScreenFrames = 60;

  explicit TextureStore(SDL_Renderer* renderer);
  ~TextureStore();
  TextureStore(const TextureStore&) = delete;
  TextureStore& operator=(const TextureStore&) = delete;

  // The budget for an output of this size (in pixels).
  void FitOutput(int width, int height);
  std::int64_t BudgetBytes() const { return budget_; }
  std::int64_t HeldBytes() const { return held_; }
  // SDL's software renderer: its textures hold their pixels where the
  // program writes them, and its output keeps its pixels between frames.
  bool Software() const { return software_; }

  // The texture under the key, marked as drawn now; null when none is held
  // (a key whose texture could not be made is held, with a null texture).
  template <class K>
  StoredTexture* Find(const K& key) {
    auto it = entries_.find(key);
    if (it != entries_.end()) Use(it->second);
    return it != entries_.end() ? &it->second : nullptr;
  }
  // The same without marking it drawn.
  template <class K>
  const StoredTexture* Peek(const K& key) const {
    auto it = entries_.find(key);
    return it != entries_.end() ? &it->second : nullptr;
  }
  template <class K>
  bool Holds(const K& key) const {
    return Peek(key) != nullptr;
  }
  // Makes a texture of the pixels under the key (in place of one held) and
  // frees them; null pixels keep the key held without a texture. The
  // texture is ARGB8888 whatever order the pixels come in. `opaque`: the
  // pixels have no transparency.
  StoredTexture& Put(const Key& key, SDL_Surface* pixels, bool opaque, bool tinted);
  void Use(StoredTexture& t) const { t.lastUsed = frame_; }

  // The entries in key order, from `from` on: a picture's sizes, a text's renderings.
  template <class K>
  Entries::iterator From(const K& from) {
    return entries_.lower_bound(from);
  }
  Entries::iterator End() { return entries_.end(); }
  // Drops the entry; `served`: a stand-in whose font came and takes its place.
  Entries::iterator Drop(Entries::iterator at, bool served = false);

  // What the scenes to come need: never dropped, however long it rests.
  void KeepReady(std::set<PictureKey> pictures, std::set<TextKey> texts);

  // Frames since the store began; call EndFrame once per drawn frame: it
  // drops what rests beyond the budget, least recently drawn first.
  std::uint64_t Frame() const { return frame_; }
  void EndFrame();

private:
  static std::int64_t BytesOf(const StoredTexture& t);
  bool WantsKept(const Key& key) const;

  SDL_Renderer* renderer_;
  bool software_;
  Entries entries_;
  std::int64_t held_ = 0;
  std::int64_t budget_ = kLeastBudgetBytes;
  std::uint64_t frame_ = 1;
  std::set<PictureKey> readyPictures_;
  std::set<TextKey> readyTexts_;
};

}  // namespace sdl
