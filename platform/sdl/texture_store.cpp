#include "platform/sdl/texture_store.h"

#include <SDL.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/sdl/draw_command.h"
#include "platform/sdl/later_files.h"

namespace sdl {

namespace {

// The pixels as an ARGB8888 texture, the order the output blends fastest
// from. Pixels of another order are converted on their way into a software
// renderer's texture, which holds its pixels where the program can write
// them: no copy of a large picture is made only to be thrown away.
SDL_Texture* TextureOf(SDL_Renderer* renderer, bool software, SDL_Surface* pixels) {
  if (pixels->format->format == SDL_PIXELFORMAT_ARGB8888)
    return SDL_CreateTextureFromSurface(renderer, pixels);
  if (!software) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(pixels, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, argb);
    SDL_FreeSurface(argb);
    return t;
  }
  SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, pixels->w, pixels->h);
  void* into = nullptr;
  int pitch = 0;
  if (!t || SDL_LockTexture(t, nullptr, &into, &pitch) != 0 ||
      SDL_ConvertPixels(pixels->w, pixels->h, pixels->format->format, pixels->pixels, pixels->pitch,
                        SDL_PIXELFORMAT_ARGB8888, into, pitch) != 0) {
    if (t) SDL_DestroyTexture(t);
    return nullptr;
  }
  SDL_UnlockTexture(t);
  return t;
}

bool IsSoftware(SDL_Renderer* r) {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

}  // namespace

TextureStore::TextureStore(SDL_Renderer* renderer)
    : renderer_(renderer), software_(IsSoftware(renderer)) {}

TextureStore::~TextureStore() {
  for (auto it = entries_.begin(); it != entries_.end();) it = Drop(it);
}

void TextureStore::FitOutput(int width, int height) {
  const std::int64_t screen = std::int64_t{4} * std::max(width, 0) * std::max(height, 0);
  budget_ = std::max(kBudgetScreens * screen, kLeastBudgetBytes);
}

std::int64_t TextureStore::BytesOf(const StoredTexture& t) {
  return t.texture ? std::int64_t{4} * t.width * t.height : 0;
}

StoredTexture& TextureStore::Put(const Key& key, SDL_Surface* pixels, bool opaque, bool tinted) {
  auto [it, fresh] = entries_.try_emplace(key);
  StoredTexture& t = it->second;
  if (!fresh) {
    held_ -= BytesOf(t);
    if (t.texture) SDL_DestroyTexture(t.texture);
    t = {};
  }
  t.lastUsed = frame_;
  t.keptReady = WantsKept(key);
  t.opaque = opaque;
  t.tinted = tinted;
  if (!pixels) return t;
  t.texture = TextureOf(renderer_, software_, pixels);
  t.id = NextTextureId();
  t.width = pixels->w;
  t.height = pixels->h;
  SDL_FreeSurface(pixels);
  if (t.texture) {
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
  }
  held_ += BytesOf(t);
  return t;
}

TextureStore::Entries::iterator TextureStore::Drop(Entries::iterator at, bool served) {
  StoredTexture& t = at->second;
  held_ -= BytesOf(t);
  if (t.texture) SDL_DestroyTexture(t.texture);
  if (!t.standsInFor.empty()) later_files::StandInEnds(t.standsInFor, true, served);
  return entries_.erase(at);
}

bool TextureStore::WantsKept(const Key& key) const {
  if (const auto* picture = std::get_if<PictureKey>(&key)) return readyPictures_.count(*picture);
  return readyTexts_.count(std::get<TextKey>(key)) != 0;
}

void TextureStore::KeepReady(std::set<PictureKey> pictures, std::set<TextKey> texts) {
  readyPictures_ = std::move(pictures);
  readyTexts_ = std::move(texts);
  // Marked on the entries themselves: every frame looks at them (EndFrame).
  for (auto& [key, t] : entries_) t.keptReady = WantsKept(key);
}

void TextureStore::EndFrame() {
  ++frame_;
  const bool over = held_ > budget_;
  std::vector<std::pair<std::uint64_t, Entries::iterator>> resting;
  for (auto it = entries_.begin(); it != entries_.end();) {
    const StoredTexture& t = it->second;
    const bool onScreen = frame_ - t.lastUsed <= kOnScreenFrames;
    // A text drawn in the wrong face while its font is still to come is not
    // worth keeping once it is off the screen.
    if (!onScreen && !t.standsInFor.empty()) {
      it = Drop(it);
      continue;
    }
    if (over && !t.keptReady && t.texture && !onScreen) resting.push_back({t.lastUsed, it});
    ++it;
  }
  std::sort(resting.begin(), resting.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [lastUsed, at] : resting) {
    if (held_ <= budget_) break;
    Drop(at);
  }
}

}  // namespace sdl
