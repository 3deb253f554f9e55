#include "platform/sdl/image_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "platform/sdl/art_rasteriser.h"
#include "platform/sdl/draw_command.h"
#include "platform/sdl/media_limits.h"

namespace sdl {

namespace {

// The largest texture side made, in pixels.
constexpr int kMaxSide = kMaxPictureSide;

// Makes the surface of 8-bit channels (in either of the orders SDL draws
// pictures in) grey and tinted (as SDL's colour and alpha modulation would);
// says whether every pixel is opaque.
bool Prepare(SDL_Surface* s, bool grey, std::uint32_t tint) {
  const Uint32 tr = tint >> 24, tg = (tint >> 16) & 0xFF, tb = (tint >> 8) & 0xFF, ta = tint & 0xFF;
  const bool recolour = grey || tint != kNoTint;
  const SDL_PixelFormat& f = *s->format;
  Uint32 allAlpha = f.Amask;
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      Uint32 p = row[x];
      if (recolour) {
        Uint32 a = (p >> f.Ashift) & 0xFF, r = (p >> f.Rshift) & 0xFF, g = (p >> f.Gshift) & 0xFF,
               b = (p >> f.Bshift) & 0xFF;
        if (grey) r = g = b = (r * 77 + g * 151 + b * 28) >> 8;
        r = r * tr / 255;
        g = g * tg / 255;
        b = b * tb / 255;
        a = a * ta / 255;
        p = (a << f.Ashift) | (r << f.Rshift) | (g << f.Gshift) | (b << f.Bshift);
        row[x] = p;
      }
      allAlpha &= p;
    }
  }
  SDL_UnlockSurface(s);
  return allAlpha == f.Amask;
}

// The orders of 8-bit channels pictures are drawn in that are made ready
// where they are, not copied: the texture store takes either.
bool PreparedInPlace(const SDL_Surface* s) {
  const Uint32 format = s->format->format;
  return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_ABGR8888;
}

}  // namespace

ImageCache::ImageCache(TextureStore& store, engine::Log& log) : store_(store), log_(log) {}

namespace {

// The surface's pixels, grey and tinted: the surface itself where it has
// channels Prepare knows (a large picture is not held twice while it is
// made), else a copy as ARGB8888 (null pixels when it cannot be converted).
// Takes the surface.
ImageCache::Raster Converted(SDL_Surface* surface, bool grey, std::uint32_t tint) {
  ImageCache::Raster r;
  if (PreparedInPlace(surface)) {
    r.pixels = surface;
  } else {
    r.pixels = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
  }
  if (r.pixels) r.opaque = Prepare(r.pixels, grey, tint);
  return r;
}

SvgRasteriser* rasteriserFirst = nullptr;

ImageCache::Raster RasteriseAt(const std::string& bytes, int nativeW, int nativeH,
                               const ImageCache::PictureKey& key) {
  ImageCache::Raster r;
  if (rasteriserFirst) {
    if (SDL_Surface* s = rasteriserFirst->Draw(key.file, key.width, key.height)) {
      r = Converted(s, key.grey, key.tint);
      if (r.pixels) return r;
    }
  }
  if (SDL_Surface* s = DrawSvg(bytes, nativeW, nativeH, key.width, key.height)) {
    r = Converted(s, key.grey, key.tint);
  }
  return r;
}

}  // namespace

ImageCache::PictureKey ImageCache::ExactKey(const std::string& file, float pixelW, float pixelH,
                                            bool grey, std::uint32_t tint) {
  return {file, std::clamp(static_cast<int>(std::lround(std::fabs(pixelW))), 1, kMaxSide),
          std::clamp(static_cast<int>(std::lround(std::fabs(pixelH))), 1, kMaxSide), grey, tint};
}

ImageCache::Source ImageCache::ReadSvg(const std::string& file) {
  Source source;
  std::ifstream in(file, std::ios::binary);
  source.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (!in.is_open() || source.bytes.empty()) {
    source.failed = true;
    source.error = "no such file, or it is empty";
    return source;
  }
  // Its own size comes from its root element, never from drawing it: a
  // tiny file may ask for gigabytes. With a view box it is not needed (it is
  // always drawn stretched to a size asked for).
  SvgSize size;
  if (std::string problem = ReadSvgSize(source.bytes, &size); !problem.empty()) {
    source.failed = true;
    source.error = problem;
    return source;
  }
  if (size.viewBox) return source;
  source.width = std::max(1, static_cast<int>(std::lround(size.width)));
  source.height = std::max(1, static_cast<int>(std::lround(size.height)));
  return source;
}

ImageCache::Raster ImageCache::Rasterise(const Source& source, const PictureKey& key) {
  if (source.failed) return {};
  return RasteriseAt(source.bytes, source.width, source.height, key);
}

void ImageCache::UseRasteriser(SvgRasteriser* rasteriser) { rasteriserFirst = rasteriser; }

ImageCache::Picture& ImageCache::Load(const std::string& file) {
  if (auto known = pictures_.find(file); known != pictures_.end()) return known->second;
  if (IsSvgName(file)) {
    AdoptSource(file, ReadSvg(file));
    return pictures_.at(file);
  }
  return pictures_[file];
}

// A bitmap has only its own size; it is read again whenever the store has let
// its texture go.
const ImageCache::Texture* ImageCache::Bitmap(Picture& p, const std::string& file, bool grey) {
  const PictureKey key{file, 0, 0, grey, kNoTint};
  Texture* t = store_.Find(key);
  if (!t) {
    std::string problem;
    Raster raster;
    if (SDL_Surface* native = LoadBitmap(FileSource(file), &problem)) {
      raster = Converted(native, grey, kNoTint);
    } else {
      p.failed = true;
      log_.Write("Desktop: cannot load the picture " + file + ": " + problem);
      return nullptr;
    }
    t = &store_.Put(key, raster.pixels, raster.opaque, false);
  }
  return t->texture ? t : nullptr;
}

void ImageCache::AdoptSource(const std::string& file, Source source) {
  auto [it, fresh] = pictures_.try_emplace(file);
  if (!fresh) return;
  Picture& p = it->second;
  p.vector = true;
  if (source.failed) {
    p.failed = true;
    log_.Write("Desktop: cannot load the picture " + file + ": " + source.error);
    return;
  }
  p.bytes = std::move(source.bytes);
  p.width = source.width;
  p.height = source.height;
}

template <class Visit>
void ImageCache::EachSizeOf(const std::string& file, Visit visit) {
  for (auto it = store_.From(PictureKey{file, 0, 0, false, 0}); it != store_.End(); ++it) {
    const auto* key = std::get_if<PictureKey>(&it->first);
    if (!key || key->file != file) return;
    visit(*key, it->second);
  }
}

const ImageCache::Texture* ImageCache::Rasterised(Picture& p, const PictureKey& key) {
  Texture* t = store_.Find(key);
  if (!t) {
    // A failure is kept too, and not tried again every frame.
    ++onDemand_;
    const Raster raster = RasteriseAt(p.bytes, p.width, p.height, key);
    t = &store_.Put(key, raster.pixels, raster.opaque, key.tint != kNoTint);
    if (!t->texture)
      log_.Write("Desktop: cannot draw the picture " + key.file + ": " + SDL_GetError());
  }
  return t->texture ? t : nullptr;
}

void ImageCache::Adopt(const PictureKey& key, Raster raster) {
  // A size that could not be drawn stays sent: the near texture stands in
  // rather than a raster tried again on every frame.
  if (raster.pixels) settlingSent_.erase(key);
  auto p = pictures_.find(key.file);
  if (p == pictures_.end() || p->second.failed || !p->second.vector || !raster.pixels ||
      store_.Holds(key)) {
    if (raster.pixels) SDL_FreeSurface(raster.pixels);
    return;
  }
  // Not drawn yet: it rests from now, like a texture last drawn on this frame.
  store_.Put(key, raster.pixels, raster.opaque, key.tint != kNoTint);
}

std::vector<ImageCache::PictureKey> ImageCache::HeldSvgTextures() {
  std::vector<PictureKey> held;
  for (const auto& [file, p] : pictures_)
    if (p.vector)
      EachSizeOf(file, [&](const PictureKey& key, const Texture& t) {
        if (t.texture) held.push_back(key);
      });
  return held;
}

const ImageCache::Texture* ImageCache::Get(const std::string& file, float pixelW, float pixelH,
                                           bool grey, std::uint32_t tint) {
  Picture& p = Load(file);
  if (p.failed) return nullptr;
  if (!p.vector) return Bitmap(p, file, grey);
  const PictureKey exactKey = ExactKey(file, pixelW, pixelH, grey, tint);
  const int exactW = exactKey.width, exactH = exactKey.height;
  if (Texture* t = store_.Find(exactKey); t && t->texture) return t;
  // A size on the move (asked for at another size on the frame before): scale
  // a texture the picture already has if one is near enough, since
  // rasterising a large picture takes a noticeable while. A picture seen for
  // the first time is most likely to stay at the size it is first drawn, so
  // it is rasterised at exactly that size once, not at a step first.
  Texture* near = nullptr;
  EachSizeOf(file, [&](const PictureKey& held, Texture& t) {
    // Untinted (the copy tints it) or baked with this very tint.
    if (!t.texture || held.grey != grey || (held.tint != kNoTint && held.tint != tint)) return;
    const float aspect =
        static_cast<float>(t.width * exactH) / static_cast<float>(t.height * exactW);
    const bool fits =
        t.width * 3 >= exactW * 2 && t.width <= exactW * 2 && aspect > 0.9f && aspect < 1.1f;
    if (fits && (!near || t.width < near->width)) near = &t;
  });
  // Asked for on the frame before too: a size that stays, worth its own
  // texture. (Several sparks of one size in one frame are not.)
  const std::uint64_t frame = store_.Frame();
  const std::tuple<int, int, bool, std::uint32_t> exact{exactW, exactH, grey, tint};
  auto asked = p.askedLastFrame.find(exact);
  const bool steady = asked != p.askedLastFrame.end() && asked->second + 1 == frame;
  // A tint on the move (a fade), asked at another tint on the frame before,
  // would bake a texture at every step: the picture is rasterised once
  // without it, and the copy tints it.
  bool fading = false;
  for (const auto& [size, when] : p.askedLastFrame)
    fading |= when + 1 == frame && std::get<2>(size) == grey && std::get<3>(size) != tint;
  p.askedLastFrame[exact] = frame;
  if (!steady && !near && fading && tint != kNoTint)
    return Rasterised(p, {file, exactW, exactH, grey, kNoTint});
  if (steady && near && sendSettlingAway_) {
    if (settlingSent_.insert(exactKey).second) settling_.push_back(exactKey);
  } else if (steady || !near) {
    return Rasterised(p, exactKey);
  }
  store_.Use(*near);
  return near;
}

std::vector<ImageCache::PictureKey> ImageCache::TakeSettlingSizes() {
  std::vector<PictureKey> sizes;
  sizes.swap(settling_);
  return sizes;
}

void ImageCache::EndFrame() {
  const std::uint64_t frame = store_.Frame();
  for (auto& [file, p] : pictures_)
    std::erase_if(p.askedLastFrame,
                  [frame](const auto& asked) { return frame - asked.second > 1; });
}

}  // namespace sdl
