#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/sdl/draw_command.h"
#include "platform/sdl/draw_list.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/image_cache.h"
#include "platform/sdl/static_layer.h"
#include "platform/sdl/text_cache.h"
#include "platform/sdl/view_layout.h"

namespace engine {
class Engine;
}

namespace desktop {

// Draws the active scene as the main camera sees it into the renderer's
// output: bars outside the view, the camera's background inside it, then
// every drawing component back to front. One renderer serves one engine at a
// time; handing it another engine forgets the first one's files.
class SceneRenderer {
public:
  SceneRenderer(SDL_Renderer* renderer, const FontFiles& fonts, engine::Log& log);

  void Draw(const engine::Engine& engine, const ViewLayout& layout);
  // What the last Draw drew: texture copies, and how many of them came from
  // the kept bottom layer (software renderers only).
  size_t LastCommandCount() const { return commands_.size(); }
  size_t LastReusedCount() const { return layer_ ? layer_->Reused() : 0; }

private:
  struct Camera {
    engine::Vec3 position;
    float pixelsPerUnit = 60;  // view pixels
    engine::Vec2 view;
  };
  void AddImage(const DrawItem& item, const Camera& cam, const ViewLayout& layout);
  void AddText(const DrawItem& item, const Camera& cam, const ViewLayout& layout);
  const std::string& FileOf(const engine::ImageAsset* image);

  SDL_Renderer* renderer_;
  const engine::Engine* engine_ = nullptr;  // whose pictures fileOf_ holds
  ImageCache images_;
  TextCache texts_;
  std::unique_ptr<StaticLayer> layer_;  // only where blending costs: software renderers
  std::vector<DrawItem> items_;
  std::vector<DrawCommand> commands_;
  std::unordered_map<const engine::ImageAsset*, std::string> fileOf_;
};

}  // namespace desktop
