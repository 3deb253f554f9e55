#include "platform/sdl/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/sdl/offscreen_canvas.h"

namespace sdl {

namespace {

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(engine::Clamp01(v) * 255)); }

SDL_Color Bytes(engine::Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

std::uint32_t Rgba(SDL_Color c) {
  return (Uint32{c.r} << 24) | (Uint32{c.g} << 16) | (Uint32{c.b} << 8) | c.a;
}

bool SoftwareRenderer(SDL_Renderer* r) {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// The pixel format the renderer paints into: the window's, or the offscreen
// canvas's for a renderer without a window. The kept layer takes the same,
// so blending into it gives the output's very bytes.
Uint32 OutputFormat(SDL_Renderer* r) {
  SDL_Window* window = SDL_RenderGetWindow(r);
  const Uint32 format = window ? SDL_GetWindowPixelFormat(window) : Uint32{SDL_PIXELFORMAT_UNKNOWN};
  return format != SDL_PIXELFORMAT_UNKNOWN ? format : kCanvasFormat;
}

// SDL turns clockwise; the game's degrees turn counter-clockwise.
float SdlAngle(float degrees) {
  const float a = std::fmod(-degrees, 360.0f);
  return a == 0 ? 0 : a;  // no "-0": a plain copy is faster
}

engine::Vec2 ToOutput(engine::Vec3 world, engine::Vec3 camera, float ppu, engine::Vec2 view,
                      const ViewLayout& layout) {
  return layout.ViewToOutput(
      {view.x / 2 + (world.x - camera.x) * ppu, view.y / 2 - (world.y - camera.y) * ppu});
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, const FontFiles& fonts, ContentFolders folders,
                             engine::Log& log)
    : renderer_(renderer),
      folders_(std::move(folders)),
      images_(renderer, log),
      texts_(renderer, fonts, log),
      layer_(renderer, OutputFormat(renderer)) {
  if (SoftwareRenderer(renderer)) {
    partial_ = std::make_unique<PartialRepaint>(renderer);
    turned_ = std::make_unique<TurnedCopies>(renderer);
  }
}

const std::string& SceneRenderer::FileOf(const engine::ImageAsset* image) {
  auto [it, fresh] = fileOf_.try_emplace(image->path);
  if (fresh) it->second = ContentFilePath(folders_, image->path);
  return it->second;
}

void SceneRenderer::Paint(const engine::FrameOutput& frame, const ViewLayout& layout) {
  Camera cam;
  cam.view = layout.view;
  cam.position = frame.camera.position;
  cam.pixelsPerUnit = layout.view.y / (2 * frame.camera.halfHeight);
  const engine::Color background = frame.camera.background;

  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  // The whole screen is drawn: where its shape differs from the view's, the
  // scene goes on past the view's edges (shown, not played on).
  screen_ = {0, 0, outW, outH};
  view_ = {static_cast<int>(std::lround(layout.originX)),
           static_cast<int>(std::lround(layout.originY)),
           static_cast<int>(std::lround(layout.view.x * layout.scale)),
           static_cast<int>(std::lround(layout.view.y * layout.scale))};
  commands_.clear();
  for (const engine::DrawItem& item : frame.items) {
    if (item.kind == engine::DrawItem::Kind::Image)
      AddImage(item, cam, layout);
    else
      AddText(item, cam, layout);
  }

  if (turned_) turned_->Replace(&commands_);
  const SDL_Color bg = Bytes(background);
  const std::span<const DrawCommand> all(commands_);
  const size_t kept = split_.Choose(all);
  SDL_Texture* layer = layer_.Update(all.first(kept), screen_, bg);
  layerCount_ = layer ? kept : 0;
  if (partial_) {
    partial_->Draw(all, screen_, bg, {layer, layerCount_});
  } else {
    if (layer) {
      SDL_RenderCopy(renderer_, layer, nullptr, &screen_);
    } else {
      SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
      SDL_RenderFillRect(renderer_, &screen_);
    }
    for (const DrawCommand& c : all.subspan(layerCount_)) Issue(renderer_, c);
  }
  texts_.EndFrame();
  images_.EndFrame();
  if (turned_) turned_->EndFrame();
}

// The backdrop, the bottom picture when it covers the whole view, grows about
// its centre until it covers the whole screen too, so a phone taller or wider
// than the view shows the scene's own scenery to its edges, not bars.
float SceneRenderer::BackdropCover(engine::Vec2 center, float w, float h) const {
  const float left = center.x - w / 2, top = center.y - h / 2;
  const float right = left + w, bottom = top + h;
  constexpr float kSlack = 1;  // pixels of rounding
  if (left > view_.x + kSlack || top > view_.y + kSlack || right < view_.x + view_.w - kSlack ||
      bottom < view_.y + view_.h - kSlack)
    return 1;
  float cover = 1;
  const float screenW = static_cast<float>(screen_.w), screenH = static_cast<float>(screen_.h);
  if (left > 0) cover = std::max(cover, center.x / (center.x - left));
  if (right < screenW) cover = std::max(cover, (screenW - center.x) / (right - center.x));
  if (top > 0) cover = std::max(cover, center.y / (center.y - top));
  if (bottom < screenH) cover = std::max(cover, (screenH - center.y) / (bottom - center.y));
  return cover;
}

void SceneRenderer::AddImage(const engine::DrawItem& item, const Camera& cam,
                             const ViewLayout& layout) {
  const float unit = cam.pixelsPerUnit * layout.scale;
  float w = std::fabs(item.size.x) * unit, h = std::fabs(item.size.y) * unit;
  if (w < 0.5f || h < 0.5f) return;
  const engine::Vec2 c = ToOutput(item.center, cam.position, cam.pixelsPerUnit, cam.view, layout);
  if (commands_.empty() && item.rotation == 0) {
    const float cover = BackdropCover(c, w, h);
    w *= cover;
    h *= cover;
  }
  // Off the screen even when turned: skip before touching the picture.
  const float reach = (w + h) / 2;
  if (c.x + reach < 0 || c.x - reach > static_cast<float>(screen_.w) || c.y + reach < 0 ||
      c.y - reach > static_cast<float>(screen_.h))
    return;
  const SDL_Color tint = Bytes(item.color);
  const ImageCache::Texture* t = images_.Get(FileOf(item.image), w, h, item.grey, Rgba(tint));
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
  commands_.push_back(d);
}

void SceneRenderer::AddText(const engine::DrawItem& item, const Camera& cam,
                            const ViewLayout& layout) {
  const float unit = cam.pixelsPerUnit * layout.scale;
  const float pixels = item.letterHeight * unit;
  if (pixels < 2) return;
  // Drawn at the nearest whole pixel size, pixel for pixel.
  const int whole = std::clamp(static_cast<int>(std::lround(pixels)), 4, 400);
  const int wrap = item.wrapWidth > 0 ? static_cast<int>(std::lround(item.wrapWidth * unit)) : 0;
  const TextCache::Rendered* r = texts_.Get(item.label->text, item.label->font, whole, wrap,
                                            item.label->align, Rgba(Bytes(item.color)));
  if (!r) return;
  // A rendering at another size (the text is growing or shrinking) is scaled to it.
  const float scale = static_cast<float>(whole) / static_cast<float>(r->pixels);
  const float w = std::round(static_cast<float>(r->width) * scale);
  const float h = std::round(static_cast<float>(r->height) * scale);
  const engine::Vec2 anchor =
      ToOutput(item.center, cam.position, cam.pixelsPerUnit, cam.view, layout);
  float left = anchor.x - w / 2;
  if (item.label->align == engine::TextAlign::Left) left = anchor.x;
  if (item.label->align == engine::TextAlign::Right) left = anchor.x - w;
  DrawCommand d;
  d.texture = r->texture;
  d.textureId = r->id;
  d.dst = {std::round(left), std::round(anchor.y - h / 2), w, h};
  d.angle = SdlAngle(item.rotation);
  d.ownPivot = true;  // a text turns about its anchor
  d.pivot = {anchor.x - d.dst.x, anchor.y - d.dst.y};
  d.stretched = r->pixels != whole;
  d.sortOrder = item.sortOrder;
  commands_.push_back(d);
}

}  // namespace sdl
