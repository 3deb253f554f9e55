#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/frame_output.h"
#include "platform/sdl/art_placement.h"
#include "platform/sdl/content_files.h"
#include "platform/sdl/draw_command.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/image_cache.h"
#include "platform/sdl/partial_repaint.h"
#include "platform/sdl/text_cache.h"
#include "platform/sdl/texture_store.h"
#include "platform/sdl/view_layout.h"

namespace sdl {

// Paints a frame output over the renderer's whole output: the camera's
// background, then the frame's items back to front, past the view's edges
// where the screen is taller or wider than the view.
// Pictures are read from the content folders it is given.
//
// On a software renderer the output keeps its pixels between frames, and
// only where the frame differs from the last is it painted again
// (`PartialRepaint`). An accelerated renderer paints every frame whole: its
// output keeps nothing, and a frame's few hundred copies cost it little.
class SceneRenderer {
public:
  SceneRenderer(SDL_Renderer* renderer, const FontFiles& fonts, ContentFolders folders,
                engine::Log& log);

  void Paint(const engine::FrameOutput& frame, const ViewLayout& layout);
  // Right after the frame Paint drew is shown, before anything lets its
  // textures go: spends about `withinMs` of the frame's spare time making
  // the next frames' large turned and stretched copies cheaper.
  void AfterFrame(double withinMs) {
    if (partial_) partial_->AfterFrame(withinMs);
  }
  // What the last Paint drew: texture copies, and how many of them it left as
  // the frame before had painted them (software renderers only).
  size_t LastCommandCount() const { return commands_.size(); }
  size_t LastReusedCount() const { return partial_ ? partial_->Kept() : 0; }
  // The output lost its pixels: the next Paint paints it whole.
  void Forget() {
    if (partial_) partial_->Forget();
  }
  // Every texture drawn from, pictures and texts, under one budget.
  TextureStore& Store() { return store_; }
  // The pictures, which art prepared ahead of need goes into.
  ImageCache& Images() { return images_; }
  // The texts' renderings, which texts rendered ahead of need go into.
  TextCache& Texts() { return texts_; }

private:
  void AddImage(const engine::DrawItem& item);
  void AddText(const engine::DrawItem& item);
  struct PictureFile {
    std::string path;   // on disk
    bool flat = false;  // one flat colour (IsFlatPictureFile)
  };
  const PictureFile& FileOf(const engine::ImageAsset* image);

  SDL_Renderer* renderer_;
  ContentFolders folders_;
  TextureStore store_;
  ImageCache images_;
  TextCache texts_;
  // Only where the output keeps its pixels and blending costs: software renderers.
  std::unique_ptr<PartialRepaint> partial_;
  std::vector<DrawCommand> commands_;
  SDL_Rect screen_{};       // the whole output, in output pixels
  ArtPlacement placement_;  // the frame's camera on the output
  // By content path: assets of an engine gone may leave their addresses to others.
  std::unordered_map<std::string, PictureFile> fileOf_;
};

}  // namespace sdl
