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
// Textures not drawn for this many frames are resting: kept while all the
// resting ones together hold at most kRestingPixels (32 MB), the oldest
// dropped first.
constexpr std::uint64_t kKeepFrames = 300;
constexpr std::int64_t kRestingPixels = 8 * 1024 * 1024;
constexpr std::uint32_t kNoTint = ImageCache::kNoTint;

// Makes the ARGB8888 surface grey and tinted (as SDL's colour and alpha
// modulation would); says whether every pixel is opaque.
bool Prepare(SDL_Surface* s, bool grey, std::uint32_t tint) {
  const Uint32 tr = tint >> 24, tg = (tint >> 16) & 0xFF, tb = (tint >> 8) & 0xFF, ta = tint & 0xFF;
  const bool recolour = grey || tint != kNoTint;
  Uint32 allAlpha = 0xFF000000;
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      Uint32 p = row[x];
      if (recolour) {
        Uint32 a = p >> 24, r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        if (grey) r = g = b = (r * 77 + g * 151 + b * 28) >> 8;
        r = r * tr / 255;
        g = g * tg / 255;
        b = b * tb / 255;
        a = a * ta / 255;
        p = (a << 24) | (r << 16) | (g << 8) | b;
        row[x] = p;
      }
      allAlpha &= p;
    }
  }
  SDL_UnlockSurface(s);
  return (allAlpha & 0xFF000000) == 0xFF000000;
}

}  // namespace

ImageCache::ImageCache(SDL_Renderer* renderer, engine::Log& log) : renderer_(renderer), log_(log) {}

ImageCache::~ImageCache() {
  for (auto& [file, picture] : pictures_)
    for (auto& [key, t] : picture.textures)
      if (t.texture) SDL_DestroyTexture(t.texture);
}

namespace {

// The surface as ARGB8888 pixels, grey and tinted; null pixels when it cannot be converted.
ImageCache::Raster Converted(SDL_Surface* surface, bool grey, std::uint32_t tint) {
  ImageCache::Raster r;
  r.pixels = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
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
      SDL_FreeSurface(s);
      if (r.pixels) return r;
    }
  }
  if (SDL_Surface* s = DrawSvg(bytes, nativeW, nativeH, key.width, key.height)) {
    r = Converted(s, key.grey, key.tint);
    SDL_FreeSurface(s);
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
  Picture& p = pictures_[file];
  std::string problem;
  SDL_Surface* native = LoadBitmap(FileSource(file), &problem);
  if (!native) {
    p.failed = true;
    log_.Write("Desktop: cannot load the picture " + file + ": " + problem);
    return p;
  }
  p.width = native->w;
  p.height = native->h;
  // Kept for good: a bitmap has only its own size.
  p.textures[{0, 0, false, kNoTint}] = MakeTexture(native, false, kNoTint);
  p.textures[{0, 0, true, kNoTint}] = MakeTexture(native, true, kNoTint);
  SDL_FreeSurface(native);
  return p;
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

ImageCache::Texture ImageCache::Upload(Raster raster, bool tinted) {
  Texture t;
  if (!raster.pixels) return t;
  t.opaque = raster.opaque;
  t.tinted = tinted;
  t.texture = SDL_CreateTextureFromSurface(renderer_, raster.pixels);
  t.id = NextTextureId();
  t.width = raster.pixels->w;
  t.height = raster.pixels->h;
  SDL_FreeSurface(raster.pixels);
  if (t.texture) {
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
  }
  return t;
}

ImageCache::Texture ImageCache::MakeTexture(SDL_Surface* surface, bool grey, std::uint32_t tint) {
  return Upload(Converted(surface, grey, tint), tint != kNoTint);
}

const ImageCache::Texture* ImageCache::Rasterised(Picture& p, const std::string& file,
                                                  SizeKey key) {
  auto [it, fresh] = p.textures.try_emplace(key);
  if (fresh) {
    // A failure is kept too, and not tried again every frame.
    ++onDemand_;
    const auto [w, h, grey, tint] = key;
    it->second =
        Upload(RasteriseAt(p.bytes, p.width, p.height, {file, w, h, grey, tint}), tint != kNoTint);
    MarkKeptReady(file, key, it->second);
    if (!it->second.texture)
      log_.Write("Desktop: cannot draw the picture " + file + ": " + SDL_GetError());
  }
  it->second.lastUsed = frame_;
  return it->second.texture ? &it->second : nullptr;
}

bool ImageCache::Holds(const PictureKey& key) const {
  auto p = pictures_.find(key.file);
  return p != pictures_.end() &&
         p->second.textures.count({key.width, key.height, key.grey, key.tint}) != 0;
}

void ImageCache::Adopt(const PictureKey& key, Raster raster) {
  // A size that could not be drawn stays sent: the near texture stands in
  // rather than a raster tried again on every frame.
  if (raster.pixels) settlingSent_.erase(key);
  auto p = pictures_.find(key.file);
  if (p == pictures_.end() || p->second.failed || !p->second.vector || !raster.pixels) {
    if (raster.pixels) SDL_FreeSurface(raster.pixels);
    return;
  }
  auto [it, fresh] = p->second.textures.try_emplace({key.width, key.height, key.grey, key.tint});
  if (!fresh) {
    SDL_FreeSurface(raster.pixels);
    return;
  }
  it->second = Upload(raster, key.tint != kNoTint);
  MarkKeptReady(key.file, it->first, it->second);
  // Not drawn yet: it rests from now, like a texture last drawn on this frame.
  it->second.lastUsed = frame_;
}

void ImageCache::MarkKeptReady(const std::string& file, const SizeKey& key, Texture& t) const {
  const auto [w, h, grey, tint] = key;
  t.keptReady = keepReady_.count({file, w, h, grey, tint}) != 0;
}

void ImageCache::KeepReady(std::set<PictureKey> keys) {
  keepReady_ = std::move(keys);
  // Marked on the textures themselves: every frame looks at them (EndFrame).
  for (auto& [file, p] : pictures_)
    for (auto& [key, t] : p.textures) MarkKeptReady(file, key, t);
}

std::vector<ImageCache::PictureKey> ImageCache::HeldSvgTextures() const {
  std::vector<PictureKey> held;
  for (const auto& [file, p] : pictures_)
    if (p.vector)
      for (const auto& [key, t] : p.textures)
        if (t.texture)
          held.push_back(
              {file, std::get<0>(key), std::get<1>(key), std::get<2>(key), std::get<3>(key)});
  return held;
}

const ImageCache::Texture* ImageCache::Get(const std::string& file, float pixelW, float pixelH,
                                           bool grey, std::uint32_t tint) {
  Picture& p = Load(file);
  if (p.failed) return nullptr;
  if (!p.vector) {
    Texture& t = p.textures[{0, 0, grey, kNoTint}];
    t.lastUsed = frame_;
    return t.texture ? &t : nullptr;
  }
  const PictureKey exactKey = ExactKey(file, pixelW, pixelH, grey, tint);
  const int exactW = exactKey.width, exactH = exactKey.height;
  const SizeKey exact{exactW, exactH, grey, tint};
  if (auto it = p.textures.find(exact); it != p.textures.end() && it->second.texture) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  // A size on the move (asked for at another size on the frame before): scale
  // a texture the picture already has if one is near enough, since
  // rasterising a large picture takes a noticeable while. A picture seen for
  // the first time is most likely to stay at the size it is first drawn, so
  // it is rasterised at exactly that size once, not at a step first.
  Texture* near = nullptr;
  for (auto& [key, t] : p.textures) {
    // Untinted (the copy tints it) or baked with this very tint.
    const std::uint32_t baked = std::get<3>(key);
    if (!t.texture || std::get<2>(key) != grey || (baked != kNoTint && baked != tint)) continue;
    const float aspect =
        static_cast<float>(t.width * exactH) / static_cast<float>(t.height * exactW);
    const bool fits =
        t.width * 3 >= exactW * 2 && t.width <= exactW * 2 && aspect > 0.9f && aspect < 1.1f;
    if (fits && (!near || t.width < near->width)) near = &t;
  }
  // Asked for on the frame before too: a size that stays, worth its own
  // texture. (Several sparks of one size in one frame are not.)
  auto asked = p.askedLastFrame.find(exact);
  const bool steady = asked != p.askedLastFrame.end() && asked->second + 1 == frame_;
  // A tint on the move (a fade), asked at another tint on the frame before,
  // would bake a texture at every step: the picture is rasterised once
  // without it, and the copy tints it.
  bool fading = false;
  for (const auto& [key, frame] : p.askedLastFrame)
    fading |= frame + 1 == frame_ && std::get<2>(key) == grey && std::get<3>(key) != tint;
  p.askedLastFrame[exact] = frame_;
  if (!steady && !near && fading && tint != kNoTint)
    return Rasterised(p, file, {exactW, exactH, grey, kNoTint});
  if (steady && near && sendSettlingAway_) {
    if (settlingSent_.insert(exactKey).second) settling_.push_back(exactKey);
  } else if (steady || !near) {
    return Rasterised(p, file, exact);
  }
  near->lastUsed = frame_;
  return near;
}

std::vector<ImageCache::PictureKey> ImageCache::TakeSettlingSizes() {
  std::vector<PictureKey> sizes;
  sizes.swap(settling_);
  return sizes;
}

void ImageCache::EndFrame() {
  ++frame_;
  // Textures not drawn for a while go oldest first, but only while the
  // resting ones hold more pixels than the budget: the pictures of the map
  // and of the last level stay ready for the next time they are shown.
  std::vector<std::pair<std::uint64_t, std::pair<Picture*, SizeKey>>> resting;
  std::int64_t restingPixels = 0;
  for (auto& [file, p] : pictures_) {
    if (!p.vector) continue;
    for (auto& [key, t] : p.textures) {
      if (frame_ - t.lastUsed <= kKeepFrames || t.keptReady) continue;
      resting.push_back({t.lastUsed, {&p, key}});
      restingPixels += static_cast<std::int64_t>(t.width) * t.height;
    }
    for (auto it = p.askedLastFrame.begin(); it != p.askedLastFrame.end();) {
      if (frame_ - it->second > 2)
        it = p.askedLastFrame.erase(it);
      else
        ++it;
    }
  }
  if (restingPixels <= kRestingPixels) return;
  std::sort(resting.begin(), resting.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [lastUsed, at] : resting) {
    if (restingPixels <= kRestingPixels) break;
    auto it = at.first->textures.find(at.second);
    restingPixels -= static_cast<std::int64_t>(it->second.width) * it->second.height;
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    at.first->textures.erase(it);
  }
}

}  // namespace sdl
