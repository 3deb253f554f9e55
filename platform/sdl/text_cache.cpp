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

// A text's size asked this many frames ago is forgotten.
constexpr std::uint64_t kKeepFrames = 180;
// The size a face is opened at before it renders anything.
constexpr int kOpeningPixels = 16;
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

TextCache::TextCache(TextureStore& store, FontFiles fonts, engine::Log& log)
    : store_(store), files_(std::move(fonts)), log_(log) {}

TextCache::~TextCache() {
  for (auto& [face, open] : fonts_)
    if (open.font) TTF_CloseFont(open.font);
}

const std::string& TextCache::FileOf(Face face) const {
  return face == Face::Korean ? files_.korean : files_.sans;
}

TTF_Font* TextCache::FontOf(Face face) {
  const std::string& file = FileOf(face);
  // Not in yet: no font now, asked again once it is.
  if (later_files::StillToCome(file)) return nullptr;
  auto [it, fresh] = fonts_.try_emplace(face);
  if (fresh) {
    it->second = {TTF_OpenFont(file.c_str(), kOpeningPixels), kOpeningPixels};
    if (!it->second.font)
      log_.Write("Desktop: cannot open the font " + file + ": " + TTF_GetError());
  }
  return it->second.font;
}

TTF_Font* TextCache::SizedFont(Face face, int pixels) {
  TTF_Font* font = FontOf(face);
  if (!font) return nullptr;
  OpenFont& open = fonts_.at(face);
  if (open.pixels != pixels) {
    if (TTF_SetFontSize(font, pixels) != 0) {
      log_.Write("Desktop: cannot size the font " + FileOf(face) + ": " + TTF_GetError());
      return nullptr;
    }
    open.pixels = pixels;
  }
  return font;
}

TextCache::Face TextCache::ChooseFace(const std::string& text, const std::string& font) {
  const Face asked = font == "korean" ? Face::Korean : Face::Sans;
  const Face other = asked == Face::Korean ? Face::Sans : Face::Korean;
  const std::vector<Uint32> letters = CodePoints(text);
  if (HasEveryLetter(FontOf(asked), letters)) return asked;
  return HasEveryLetter(FontOf(other), letters) ? other : asked;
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
  const std::uint64_t frame = store_.Frame();
  // Before the frame's first text is handed out, so no rendering dropped here
  // is still to be drawn.
  if (arrivalsLookedAtInFrame_ != frame) {
    arrivalsLookedAtInFrame_ = frame;
    TakeArrivals();
  }
  if (const Rendered* held = store_.Find(key)) return held->texture ? held : nullptr;
  // Asked at another size in the frame before: the size is changing.
  auto [asked, first] = asked_.try_emplace(Family{text, font, align, rgba});
  const bool changing =
      !first && asked->second.frame + 1 == frame && asked->second.pixels != pixels;
  const bool twice = asked->second.frame == frame;  // drawn twice in one frame: as asked
  asked->second = {pixels, frame};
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

void TextCache::Prepare(const TextKey& key) {
  TakeArrivals();  // between frames: nothing is being drawn
  if (key.text.empty() || Holds(key)) return;
  // Not noted as asked: a text on the move is still told by what is drawn.
  Render(key);
}

// A rendering of the same text, font, wrapping share, alignment and colour at
// the nearest size, to draw scaled; null when there is none.
const TextCache::Rendered* TextCache::NearestRendering(const TextKey& key) {
  const auto& [text, font, pixels, wrap, align, rgba] = key;
  Rendered* best = nullptr;
  for (auto it = store_.From(TextKey{text, font, 0, 0, align, 0}); it != store_.End(); ++it) {
    const auto* held = std::get_if<TextKey>(&it->first);
    if (!held || held->text != text || held->font != font) break;
    const auto& [t, f, p, w, a, c] = *held;
    if (a != align || c != rgba || !it->second.texture) continue;
    // Wrapped at the same share of the letter height, so the lines break alike.
    if ((w == 0) != (wrap == 0) || std::abs(w * pixels - wrap * p) > p * pixels / 50) continue;
    if (!best || std::abs(p - pixels) < std::abs(best->pixels - pixels)) best = &it->second;
  }
  if (best) store_.Use(*best);
  return best;
}

const TextCache::Rendered* TextCache::Render(const TextKey& key) {
  const auto& [text, font, pixels, wrapPixels, align, rgba] = key;
  // A text that only blanks make, or no face can draw, is held without a texture.
  SDL_Surface* s = nullptr;
  const std::string* late = AwaitedFile(text, font);
  const Face face = ChooseFace(text, font);
  if (TTF_Font* f = SizedFont(face, pixels)) {
    later_files::NoteUse(FileOf(face));
    TTF_SetFontWrappedAlign(f, align == engine::TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                               : align == engine::TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                   : TTF_WRAPPED_ALIGN_CENTER);
    const SDL_Color colour{static_cast<Uint8>(rgba >> 24), static_cast<Uint8>(rgba >> 16),
                           static_cast<Uint8>(rgba >> 8), static_cast<Uint8>(rgba)};
    s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), colour, static_cast<Uint32>(wrapPixels));
  }
  Rendered& r = store_.Put(key, s, false, false);
  r.pixels = pixels;
  if (late) {
    r.standsInFor = *late;
    later_files::StandInBegins(*late, true);
  }
  return r.texture ? &r : nullptr;
}

const std::string* TextCache::AwaitedFile(const std::string& text, const std::string& font) {
  const Face asked = font == "korean" ? Face::Korean : Face::Sans;
  const Face other = asked == Face::Korean ? Face::Sans : Face::Korean;
  if (later_files::StillToCome(FileOf(asked))) return &FileOf(asked);
  // The other face only draws what the asked one cannot.
  if (later_files::StillToCome(FileOf(other)) && !HasEveryLetter(FontOf(asked), CodePoints(text)))
    return &FileOf(other);
  return nullptr;
}

void TextCache::TakeArrivals() {
  const std::uint64_t arrivals = later_files::Arrivals();
  if (arrivals == arrivalsTaken_) return;
  arrivalsTaken_ = arrivals;
  for (auto it = store_.From(TextKey{}); it != store_.End();) {
    const StoredTexture& t = it->second;
    if (!t.standsInFor.empty() && !later_files::StillToCome(t.standsInFor))
      it = store_.Drop(it, true);
    else
      ++it;
  }
}

void TextCache::EndFrame() {
  const std::uint64_t frame = store_.Frame();
  std::erase_if(
      asked_, [frame](const auto& asked) { return frame + 1 - asked.second.frame > kKeepFrames; });
}

}  // namespace sdl
