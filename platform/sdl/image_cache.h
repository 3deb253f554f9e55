#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine {
class Log;
}

namespace sdl {

class SvgRasteriser;

// Textures of the game's pictures. An SVG is rasterised at exactly the size it
// is first drawn (stretched when the drawn size has other proportions than
// the file), so it is copied pixel for pixel: sharp, and cheap for a software
// renderer. While its size keeps changing (an animation) it is drawn from a
// texture it already has at a near size, scaled. Other formats load at their
// own size. Textures stay across scenes within a memory budget, so a scene
// shown again finds its pictures ready.
// Art prepared ahead of need (`ArtPreparer`) comes in rasterised already, and
// what it asks to keep ready is never dropped by the budget.
//
// A steady picture's tint is baked into its pixels as well: a software
// renderer blends tinted copies many times slower than plain ones.
class ImageCache {
public:
  struct Texture {
    SDL_Texture* texture = nullptr;
    std::uint64_t id = 0;
    int width = 0, height = 0;
    bool opaque = false;  // no transparent pixel: may be copied without blending
    bool tinted = false;  // the tint asked for is in the pixels already
    std::uint64_t lastUsed = 0;
    bool keptReady = false;  // asked to be kept ready (KeepReady): never dropped for resting
  };

  // The tint that leaves a picture as it is.
  static constexpr std::uint32_t kNoTint = 0xFFFFFFFF;

  // One texture: a picture file rasterised at a size, grey or not, tinted.
  struct PictureKey {
    std::string file;
    int width = 0, height = 0;
    bool grey = false;
    std::uint32_t tint = 0xFFFFFFFF;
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

  ImageCache(SDL_Renderer* renderer, engine::Log& log);
  ~ImageCache();
  ImageCache(const ImageCache&) = delete;
  ImageCache& operator=(const ImageCache&) = delete;

  // A texture to draw the file at about pixelW x pixelH output pixels; grey
  // gives the picture without colour. The tint (RGBA multipliers) is in the
  // texture when it says `tinted`; otherwise the copy must apply it. Null
  // when the file cannot be read (said once on the log).
  const Texture* Get(const std::string& file, float pixelW, float pixelH, bool grey,
                     std::uint32_t tintRgba);
  // Forgets sizes not drawn for a while, beyond the budget; call once per
  // drawn frame.
  void EndFrame();

  // ---- art prepared ahead of need (the renderer's thread only) ----
  bool Holds(const PictureKey& key) const;
  // Whether the file has been read (so its source need not come with a raster).
  bool Knows(const std::string& file) const { return pictures_.count(file) != 0; }
  void AdoptSource(const std::string& file, Source source);
  // Takes the raster's pixels; a key held already keeps its texture.
  void Adopt(const PictureKey& key, Raster raster);
  // These textures stay however long they rest; the others as before.
  void KeepReady(std::set<PictureKey> keys);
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
  std::vector<PictureKey> HeldSvgTextures() const;

private:
  using SizeKey = std::tuple<int, int, bool, std::uint32_t>;  // width, height, grey, tint
  struct Picture {
    bool failed = false;
    bool vector = false;
    std::string bytes;  // the SVG source, rasterised again at each new size
    int width = 0, height = 0;
    std::map<SizeKey, Texture> textures;  // steps and exact sizes
    std::map<SizeKey, std::uint64_t> askedLastFrame;
  };
  Picture& Load(const std::string& file);
  Texture MakeTexture(SDL_Surface* surface, bool grey, std::uint32_t tint);
  Texture Upload(Raster raster, bool tinted);
  const Texture* Rasterised(Picture& p, const std::string& file, SizeKey key);
  // Marks a texture just made when it is one to keep ready.
  void MarkKeptReady(const std::string& file, const SizeKey& key, Texture& t) const;

  SDL_Renderer* renderer_;
  engine::Log& log_;
  std::map<std::string, Picture> pictures_;
  std::uint64_t frame_ = 1;
  std::set<PictureKey> keepReady_;
  std::uint64_t onDemand_ = 0;
  bool sendSettlingAway_ = false;
  std::vector<PictureKey> settling_;
  std::set<PictureKey> settlingSent_;  // until adopted: each size is sent once
};

}  // namespace sdl
