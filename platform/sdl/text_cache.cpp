#include "platform/sdl/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "engine/log.h"
#include "platform/sdl/draw_command.h"
#include "platform/sdl/later_files.h"

namespace sdl {

namespace {

// Texts not drawn for this many frames give their texture back.
constexpr std::uint64_t kKeepFrames = 180;
constexpr int kMinPixels = 4;
constexpr int kMaxPixels = 400;

std::vector<Uint32> CodePoints(const std::string& s) {
  std::vector<Uint32> out;
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    Uint32 cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    ++i;
    for (; extra > 0 && i < s.size(); --extra, ++i) cp = (cp << 6) | (s[i] & 0x3F);
    out.push_back(cp);
  }
  return out;
}

bool HasEveryLetter(TTF_Font* font, const std::vector<Uint32>& text) {
  if (!font) return false;
  for (Uint32 cp : text)
    if (cp > ' ' && !TTF_GlyphIsProvided32(font, cp)) return false;
  return true;
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, FontFiles fonts, engine::Log& log)
    : renderer_(renderer), files_(std::move(fonts)), log_(log) {}

TextCache::~TextCache() {
  for (auto& [key, r] : texts_) Drop(r, false);
  for (auto& [key, font] : fonts_)
    if (font) TTF_CloseFont(font);
}

const std::string& TextCache::FileOf(Face face) const {
  return face == Face::Korean ? files_.korean : files_.sans;
}

TTF_Font* TextCache::FontOf(Face face, int pixels) {
  const std::string& file = FileOf(face);
  // Not in yet: no font now, asked again once it is.
  if (later_files::StillToCome(file)) return nullptr;
  auto [it, fresh] = fonts_.try_emplace({face, pixels}, nullptr);
  if (fresh) {
    it->second = TTF_OpenFont(file.c_str(), pixels);
    if (!it->second) log_.Write("Desktop: cannot open the font " + file + ": " + TTF_GetError());
  }
  return it->second;
}

TextCache::Face TextCache::ChooseFace(const std::string& text, const std::string& font) {
  const Face asked = font == "korean" ? Face::Korean : Face::Sans;
  const Face other = asked == Face::Korean ? Face::Sans : Face::Korean;
  const std::vector<Uint32> letters = CodePoints(text);
  if (HasEveryLetter(FontOf(asked, 16), letters)) return asked;
  return HasEveryLetter(FontOf(other, 16), letters) ? other : asked;
}

const TextCache::Rendered* TextCache::Get(const std::string& text, const std::string& font,
                                          int pixels, int wrapPixels, engine::TextAlign align,
                                          std::uint32_t rgba) {
  return Get(TextKey{text, font, std::clamp(pixels, kMinPixels, kMaxPixels),
                     std::max(wrapPixels, 0), align, rgba});
}

const TextCache::Rendered* TextCache::Get(const TextKey& key) {
  const auto& [text, font, pixels, wrapPixels, align, rgba] = key;
  if (text.empty()) return nullptr;
  // Before the frame's first text is handed out, so no rendering dropped here
  // is still to be drawn.
  if (arrivalsLookedAtInFrame_ != frame_) {
    arrivalsLookedAtInFrame_ = frame_;
    TakeArrivals();
  }
  if (auto it = texts_.find(key); it != texts_.end()) {
    it->second.lastUsed = frame_;
    return it->second.texture ? &it->second : nullptr;
  }
  // Asked at another size in the frame before: the size is changing.
  auto [asked, first] = asked_.try_emplace(Family{text, font, align, rgba});
  const bool changing =
      !first && asked->second.frame + 1 == frame_ && asked->second.pixels != pixels;
  const bool twice = asked->second.frame == frame_;  // drawn twice in one frame: as asked
  asked->second = {pixels, frame_};
  if (changing && !twice)
    if (const Rendered* near = NearestRendering(key)) return near;
  ++onDemand_;
  return Render(key);
}

bool TextCache::KeyFor(const std::string& text, const std::string& font, float letterHeight,
                       float wrapWidth, engine::TextAlign align, std::uint32_t rgba, float unit,
                       TextKey* key) {
  const float pixels = letterHeight * unit;
  if (pixels < 2) return false;
  // Drawn at the nearest whole pixel size, pixel for pixel.
  key->text = text;
  key->font = font;
  key->pixels = std::clamp(static_cast<int>(std::lround(pixels)), kMinPixels, kMaxPixels);
  key->wrapPixels =
      wrapWidth > 0 ? std::max(static_cast<int>(std::lround(wrapWidth * unit)), 0) : 0;
  key->align = align;
  key->rgba = rgba;
  return true;
}

bool TextCache::Holds(const TextKey& key) const { return texts_.count(key) != 0; }

void TextCache::Prepare(const TextKey& key) {
  TakeArrivals();  // between frames: nothing is being drawn
  if (key.text.empty() || Holds(key)) return;
  // Not noted as asked: a text on the move is still told by what is drawn.
  Render(key);
}

void TextCache::KeepReady(std::set<TextKey> keys) {
  keepReady_ = std::move(keys);
  // Marked on the renderings themselves: every frame looks at them (EndFrame).
  for (auto& [key, r] : texts_) r.keptReady = keepReady_.count(key) != 0;
}

// A rendering of the same text, font, wrapping share, alignment and colour at
// the nearest size, to draw scaled; null when there is none.
const TextCache::Rendered* TextCache::NearestRendering(const Key& key) {
  const auto& [text, font, pixels, wrap, align, rgba] = key;
  Rendered* best = nullptr;
  for (auto it = texts_.lower_bound(Key{text, font, 0, 0, align, 0});
       it != texts_.end() && it->first.text == text && it->first.font == font; ++it) {
    const auto& [t, f, p, w, a, c] = it->first;
    if (a != align || c != rgba || !it->second.texture) continue;
    // Wrapped at the same share of the letter height, so the lines break alike.
    if ((w == 0) != (wrap == 0) || std::abs(w * pixels - wrap * p) > p * pixels / 50) continue;
    if (!best || std::abs(p - pixels) < std::abs(best->pixels - pixels)) best = &it->second;
  }
  if (best) best->lastUsed = frame_;
  return best;
}

const TextCache::Rendered* TextCache::Render(const Key& key) {
  const auto& [text, font, pixels, wrapPixels, align, rgba] = key;
  Rendered& r = texts_[key];
  r.lastUsed = frame_;
  r.pixels = pixels;
  r.keptReady = keepReady_.count(key) != 0;
  if (const std::string* late = AwaitedFile(text, font)) {
    r.standsInFor = *late;
    later_files::StandInBegins(*late, true);
  }
  const Face face = ChooseFace(text, font);
  TTF_Font* f = FontOf(face, pixels);
  if (!f) return nullptr;
  later_files::NoteUse(FileOf(face));
  TTF_SetFontWrappedAlign(f, align == engine::TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                             : align == engine::TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                 : TTF_WRAPPED_ALIGN_CENTER);
  const SDL_Color colour{static_cast<Uint8>(rgba >> 24), static_cast<Uint8>(rgba >> 16),
                         static_cast<Uint8>(rgba >> 8), static_cast<Uint8>(rgba)};
  SDL_Surface* s =
      TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), colour, static_cast<Uint32>(wrapPixels));
  if (!s) return nullptr;  // only blanks: nothing to draw
  r.texture = SDL_CreateTextureFromSurface(renderer_, s);
  r.id = NextTextureId();
  r.width = s->w;
  r.height = s->h;
  SDL_FreeSurface(s);
  if (!r.texture) return nullptr;
  SDL_SetTextureBlendMode(r.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(r.texture, SDL_ScaleModeLinear);
  return &r;
}

const std::string* TextCache::AwaitedFile(const std::string& text, const std::string& font) {
  const Face asked = font == "korean" ? Face::Korean : Face::Sans;
  const Face other = asked == Face::Korean ? Face::Sans : Face::Korean;
  if (later_files::StillToCome(FileOf(asked))) return &FileOf(asked);
  // The other face only draws what the asked one cannot.
  if (later_files::StillToCome(FileOf(other)) &&
      !HasEveryLetter(FontOf(asked, 16), CodePoints(text)))
    return &FileOf(other);
  return nullptr;
}

void TextCache::Drop(Rendered& r, bool served) {
  if (r.texture) SDL_DestroyTexture(r.texture);
  r.texture = nullptr;
  if (!r.standsInFor.empty()) later_files::StandInEnds(r.standsInFor, true, served);
  r.standsInFor.clear();
}

void TextCache::TakeArrivals() {
  const std::uint64_t arrivals = later_files::Arrivals();
  if (arrivals == arrivalsTaken_) return;
  arrivalsTaken_ = arrivals;
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (!it->second.standsInFor.empty() && !later_files::StillToCome(it->second.standsInFor)) {
      Drop(it->second, true);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

void TextCache::EndFrame() {
  ++frame_;
  for (auto it = asked_.begin(); it != asked_.end();)
    it = frame_ - it->second.frame > kKeepFrames ? asked_.erase(it) : std::next(it);
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (frame_ - it->second.lastUsed > kKeepFrames && !it->second.keptReady) {
      Drop(it->second, false);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace sdl
