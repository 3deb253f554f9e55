#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/sdl/texture_store.h"

struct SDL_Surface;

namespace engine {
class Log;
}

namespace sdl {

class SvgRasteriser;

// The game's pictures, made into textures of the store. An SVG is
// rasterised at exactly the size it is first drawn (stretched when the drawn
// size has other proportions than the file), so it is copied pixel for
// pixel: sharp, and cheap for a software renderer. While its size keeps
// changing (an animation) it is drawn from a texture it already has at a
// near size, scaled. Other formats load at their own size.
// Art prepared ahead of need (`ArtPreparer`) comes in rasterised already.
//
// A steady picture's tint is baked into its pixels as well: a software
// renderer blends tinted copies many times slower than plain ones.
class ImageCache {
public:
  using Texture = StoredTexture;
  using PictureKey = sdl::PictureKey;
  static constexpr std::uint32_t kNoTint = sdl::kNoTint;

  // The key Get would look for first: the size asked, to whole pixels.
  static PictureKey ExactKey(const std::string& file, float pixelW, float pixelH, bool grey,
                             std::uint32_t tint);

  // An SVG file's source and its own size. Reading it may happen on any thread.
  struct Source {
    bool failed = false;
    std::string bytes;
    int width = 0, height = 0;
    std::string error;
  };
  static Source ReadSvg(const std::string& file);
  // The SVG rasterised at the key's size, made grey and tinted; null pixels
  // when it cannot be drawn. Any thread; the caller owns the pixels.
  struct Raster {
    SDL_Surface* pixels = nullptr;
    bool opaque = false;
  };
  static Raster Rasterise(const Source& source, const PictureKey& key);
  // Where there is a faster way to draw SVGs (the page's browser), every
  // SVG is first asked of it; null (the default) rasterises here only. Set
  // before any picture is drawn, on a program without rasterising workers
  // unless the rasteriser may be called from any thread; it must outlive
  // every cache.
  static void UseRasteriser(SvgRasteriser* rasteriser);

  ImageCache(TextureStore& store, engine::Log& log);
  ImageCache(const ImageCache&) = delete;
  ImageCache& operator=(const ImageCache&) = delete;

  // A texture to draw the file at about pixelW x pixelH output pixels; grey
  // gives the picture without colour. The tint (RGBA multipliers) is in the
  // texture when it says `tinted`; otherwise the copy must apply it. Null
  // when the file cannot be read (said once on the log).
  const Texture* Get(const std::string& file, float pixelW, float pixelH, bool grey,
                     std::uint32_t tintRgba);
  // Forgets the sizes asked long ago; call once per drawn frame, before the store's.
  void EndFrame();

  // ---- art prepared ahead of need (the renderer's thread only) ----
  TextureStore& Store() { return store_; }
  bool Holds(const PictureKey& key) const { return store_.Holds(key); }
  // Whether the file has been read (so its source need not come with a raster).
  bool Knows(const std::string& file) const { return pictures_.count(file) != 0; }
  void AdoptSource(const std::string& file, Source source);
  // Takes the raster's pixels; a key held already keeps its texture.
  void Adopt(const PictureKey& key, Raster raster);
  // With `on`, a size that settles (asked for two frames in a row) while a
  // near texture can stand in is not rasterised at once: the near one is
  // drawn scaled and the size is handed out by TakeSettlingSizes, for worker
  // threads to rasterise (a growing results card would otherwise stall a
  // frame at each size it holds). Off, the size is rasterised at once.
  void SendSettlingSizesAway(bool on) { sendSettlingAway_ = on; }
  std::vector<PictureKey> TakeSettlingSizes();
  // Textures rasterised when first drawn rather than ahead of need.
  std::uint64_t RasterisedOnDemand() const { return onDemand_; }
  // Every SVG texture held, for tests and figures.
  std::vector<PictureKey> HeldSvgTextures();

private:
  struct Picture {
    bool failed = false;
    bool vector = false;
    std::string bytes;  // the SVG source, rasterised again at each new size
    int width = 0, height = 0;
    // The sizes (width, height, grey, tint) asked for on the last frames, and when.
    std::map<std::tuple<int, int, bool, std::uint32_t>, std::uint64_t> askedLastFrame;
  };
  Picture& Load(const std::string& file);
  const Texture* Bitmap(Picture& p, const std::string& file, bool grey);
  const Texture* Rasterised(Picture& p, const PictureKey& key);
  // The textures held of the file, each with its key.
  template <class Visit>
  void EachSizeOf(const std::string& file, Visit visit);

  TextureStore& store_;
  engine::Log& log_;
  std::map<std::string, Picture> pictures_;
  std::uint64_t onDemand_ = 0;
  bool sendSettlingAway_ = false;
  std::vector<PictureKey> settling_;
  std::set<PictureKey> settlingSent_;  // until adopted: each size is sent once
};

}  // namespace sdl
