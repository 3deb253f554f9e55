#include "platform/sdl/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/sdl/flat_picture.h"

namespace sdl {

namespace {

// Clamped before scaling, so the cast cannot wrap: 0.5 gives 128, and 1.7 gives 255.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(engine::Clamp01(v) * 255)); }

SDL_Color Bytes(engine::Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

// SDL turns clockwise; the game's degrees turn counter-clockwise.
float SdlAngle(float degrees) {
  const float a = std::fmod(-degrees, 360.0f);
  return a == 0 ? 0 : a;  // no "-0": a plain copy is faster
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, const FontFiles& fonts, ContentFolders folders,
                             engine::Log& log)
    : renderer_(renderer),
      folders_(std::move(folders)),
      store_(renderer),
      images_(store_, log),
      texts_(store_, fonts, log) {
  if (store_.Software()) {
    partial_ = std::make_unique<PartialRepaint>(renderer);
  }
}

const SceneRenderer::PictureFile& SceneRenderer::FileOf(const engine::ImageAsset* image) {
  auto [it, fresh] = fileOf_.try_emplace(image->path);
  if (fresh) {
    it->second.path = ContentFilePath(folders_, image->path);
    it->second.flat = IsFlatPictureFile(it->second.path);
  }
  return it->second;
}

void SceneRenderer::Paint(const engine::FrameOutput& frame, const ViewLayout& layout) {
  const engine::Color background = frame.camera.background;

  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  // The whole screen is drawn: where its shape differs from the view's, the
  // scene goes on past the view's edges (shown, not played on).
  screen_ = {0, 0, outW, outH};
  store_.FitOutput(outW, outH);
  placement_ = ArtPlacement(frame.camera, layout, screen_);
  commands_.clear();
  for (const engine::DrawItem& item : frame.items) {
    if (item.kind == engine::DrawItem::Kind::Image)
      AddImage(item);
    else
      AddText(item);
  }

  const SDL_Color bg = Bytes(background);
  if (partial_) {
    partial_->Draw(commands_, screen_, bg);
  } else {
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderFillRect(renderer_, &screen_);
    for (const DrawCommand& c : commands_) Issue(renderer_, c);
  }
  texts_.EndFrame();
  images_.EndFrame();
  store_.EndFrame();
}

void SceneRenderer::AddImage(const engine::DrawItem& item) {
  ArtPlacement::Placed at;
  if (!placement_.PlaceImage(item, commands_.empty(), &at)) return;
  const PictureFile& file = FileOf(item.image);
  // A flat colour drawn past the screen's edges holds only what is seen.
  if (file.flat && item.rotation == 0 && !placement_.KeepOnScreenPart(&at)) return;
  const engine::Vec2 c = at.center;
  float w = at.width, h = at.height;
  const SDL_Color tint = Bytes(item.color);
  const ImageCache::Texture* t = images_.Get(file.path, w, h, item.grey, RgbaOf(item.color));
  if (!t) return;
  // A texture made for this size goes onto whole pixels, pixel for pixel:
  // sharp, and the software renderer's fastest copy.
  if (std::fabs(t->width - w) <= 1 && std::fabs(t->height - h) <= 1) {
    w = static_cast<float>(t->width);
    h = static_cast<float>(t->height);
  }
  DrawCommand d;
  d.texture = t->texture;
  d.textureId = t->id;
  d.dst = {std::round(c.x - w / 2), std::round(c.y - h / 2), w, h};
  d.angle = SdlAngle(item.rotation);
  d.flip = (item.size.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (item.size.y < 0 ? SDL_FLIP_VERTICAL : 0);
  if (!t->tinted) d.tint = tint;
  d.blend = !t->opaque || d.tint.a < 255;
  d.stretched = w != static_cast<float>(t->width) || h != static_cast<float>(t->height);
  d.sortOrder = item.sortOrder;
  if (partial_) SnapTurn(&d);
  commands_.push_back(d);
}

void SceneRenderer::AddText(const engine::DrawItem& item) {
  TextCache::TextKey key;
  if (!TextCache::KeyFor(item.text, item.font, item.letterHeight, item.wrapWidth, item.align,
                         RgbaOf(item.color), placement_.Unit(), &key))
    return;
  const int whole = key.pixels;
  const TextCache::Rendered* r = texts_.Get(key);
  if (!r) return;
  // A rendering at another size (the text is growing or shrinking) is scaled to it.
  const float scale = static_cast<float>(whole) / static_cast<float>(r->pixels);
  const float w = std::round(static_cast<float>(r->width) * scale);
  const float h = std::round(static_cast<float>(r->height) * scale);
  const engine::Vec2 anchor = placement_.ToOutput(item.center);
  float left = anchor.x - w / 2;
  if (item.align == engine::TextAlign::Left) left = anchor.x;
  if (item.align == engine::TextAlign::Right) left = anchor.x - w;
  DrawCommand d;
  d.texture = r->texture;
  d.textureId = r->id;
  d.dst = {std::round(left), std::round(anchor.y - h / 2), w, h};
  d.angle = SdlAngle(item.rotation);
  d.ownPivot = true;  // a text turns about its anchor
  d.pivot = {anchor.x - d.dst.x, anchor.y - d.dst.y};
  d.stretched = r->pixels != whole;
  d.sortOrder = item.sortOrder;
  if (partial_) SnapTurn(&d);
  commands_.push_back(d);
}

}  // namespace sdl
