#include "platform/sdl/static_layer.h"

#include <algorithm>

namespace sdl {

namespace {

// Fewer unchanged commands than this are not worth a texture of their own.
constexpr size_t kFewest = 8;
// A part joins the kept texture after standing still this many frames.
constexpr size_t kStillFrames = 30;

size_t CommonStart(const std::vector<DrawCommand>& a, const std::vector<DrawCommand>& b) {
  const size_t n = std::min(a.size(), b.size());
  size_t i = 0;
  while (i < n && a[i] == b[i]) ++i;
  return i;
}

// The longest run of whole sort orders within the first `count` commands.
size_t WholeOrders(const std::vector<DrawCommand>& commands, size_t count) {
  if (count >= commands.size()) return commands.size();
  while (count > 0 && commands[count - 1].sortOrder == commands[count].sortOrder) --count;
  return count;
}

}  // namespace

StaticLayer::~StaticLayer() {
  if (layer_) SDL_DestroyTexture(layer_);
}

bool StaticLayer::Keep(const std::vector<DrawCommand>& commands, size_t count) {
  if (!layer_ || layerW_ != viewport_.w || layerH_ != viewport_.h) {
    if (layer_) SDL_DestroyTexture(layer_);
    layer_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                               viewport_.w, viewport_.h);
    layerW_ = viewport_.w;
    layerH_ = viewport_.h;
  }
  kept_.clear();
  if (!layer_ || SDL_SetRenderTarget(renderer_, layer_) != 0) return false;
  SDL_SetRenderDrawColor(renderer_, background_.r, background_.g, background_.b, 255);
  SDL_RenderClear(renderer_);
  for (size_t i = 0; i < count; ++i)
    Issue(renderer_, commands[i], static_cast<float>(-viewport_.x),
          static_cast<float>(-viewport_.y));
  SDL_SetRenderTarget(renderer_, nullptr);
  kept_.assign(commands.begin(), commands.begin() + static_cast<long>(count));
  return true;
}

void StaticLayer::Draw(const std::vector<DrawCommand>& commands, const SDL_Rect& viewport,
                       SDL_Color background) {
  const bool sameView = viewport.x == viewport_.x && viewport.y == viewport_.y &&
                        viewport.w == viewport_.w && viewport.h == viewport_.h &&
                        background.r == background_.r && background.g == background_.g &&
                        background.b == background_.b;
  if (!sameView) {
    kept_.clear();
    previous_.clear();
    viewport_ = viewport;
    background_ = background;
  }
  stillFor_.push_back(CommonStart(commands, previous_));
  if (stillFor_.size() > kStillFrames) stillFor_.pop_front();
  size_t still = stillFor_.size() < kStillFrames ? 0 : stillFor_.front();
  for (size_t s : stillFor_) still = std::min(still, s);
  still = WholeOrders(commands, still);
  const bool keptFits = !kept_.empty() && CommonStart(commands, kept_) == kept_.size();
  // Made again when more has stood still on top of it, or cut back to below
  // what moved; the first one once the picture has stood still.
  size_t keep = 0;
  bool remake = false;
  if (keptFits) {
    remake = still > kept_.size();
    keep = still;
  } else if (!kept_.empty()) {
    remake = true;
    keep = WholeOrders(commands, std::min(CommonStart(commands, kept_), stillFor_.back()));
  } else {
    remake = still > 0;
    keep = still;
  }
  bool useLayer = keptFits && !remake;
  if (remake) useLayer = keep >= kFewest && Keep(commands, keep);
  if (!useLayer) kept_.clear();

  SDL_RenderSetClipRect(renderer_, &viewport);  // after Keep: a target change resets it
  reused_ = useLayer ? kept_.size() : 0;
  if (useLayer) {
    SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, layer_, nullptr, &viewport);
  } else {
    SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, 255);
    SDL_RenderFillRect(renderer_, &viewport);
  }
  for (size_t i = reused_; i < commands.size(); ++i) Issue(renderer_, commands[i]);
  SDL_RenderSetClipRect(renderer_, nullptr);
  previous_ = commands;
}

}  // namespace sdl
