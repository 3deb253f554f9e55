#include "platform/sdl/art_forecast.h"

#include <chrono>
#include <climits>
#include <cmath>
#include <tuple>
#include <utility>

#include "platform/sdl/art_placement.h"
#include "platform/sdl/content_files.h"

namespace sdl {

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// As the painter tints a copy: the colour's bytes as RGBA.
std::uint32_t TintOf(engine::Color c) {
  auto byte = [](float v) {
    return static_cast<std::uint32_t>(std::lround(engine::Clamp01(v) * 255));
  };
  return (byte(c.r) << 24) | (byte(c.g) << 16) | (byte(c.b) << 8) | byte(c.a);
}

std::set<ImageCache::PictureKey> Asked(const ForecastFrame& frame, const ViewLayout& layout,
                                       SDL_Rect screen) {
  const ArtPlacement placement(frame.camera, layout, screen);
  std::set<ImageCache::PictureKey> keys;
  bool placedOne = false;
  for (const ForecastImage& image : frame.images) {
    engine::DrawItem item;
    item.center = image.center;
    item.size = image.size;
    item.rotation = image.rotation;
    ArtPlacement::Placed at;
    if (!placement.PlaceImage(item, !placedOne && !image.textBefore, &at)) continue;
    placedOne = true;
    keys.insert(
        ImageCache::ExactKey(image.file, at.width, at.height, image.grey, TintOf(image.color)));
  }
  return keys;
}

}  // namespace

std::vector<StoredValue> CopyStore(engine::KeyValueStore& store) {
  std::vector<StoredValue> copy;
  for (const std::string& key : store.Keys()) {
    StoredValue v;
    v.key = key;
    // A text key reads as the default number whatever the default.
    v.text = store.GetInt(key, INT_MIN) == INT_MIN && store.GetInt(key, INT_MAX) == INT_MAX;
    if (v.text)
      v.textValue = store.GetString(key);
    else
      v.number = store.GetInt(key);
    copy.push_back(std::move(v));
  }
  return copy;
}

ForecastSetup ForecastSetupOf(const engine::Engine& game) {
  return {game.ContentDir(), game.ExtraContentDirs(), game.Language(), 1, game.ScreenSize()};
}

ArtForecaster::ArtForecaster(ForecastSetup setup) : setup_(std::move(setup)) {}
ArtForecaster::~ArtForecaster() = default;

bool ArtForecaster::Forecast(int scene, const std::vector<StoredValue>& saved, SceneForecast* out,
                             std::string* error) {
  return Begin(scene, saved, error) && Continue(1e300, out);
}

bool ArtForecaster::Begin(int scene, const std::vector<StoredValue>& saved, std::string* error) {
  current_ = SceneForecast();
  if (!engine_) {
    engine::EngineConfig config;
    config.contentDir = setup_.contentDir;
    config.extraContentDirs = setup_.extraContentDirs;
    config.language = setup_.language;
    config.seed = setup_.seed;
    config.screenSize = setup_.screenSize;
    config.echoLog = false;
    config.keepLog = false;
    engine_ = std::make_unique<engine::Engine>(std::move(config));
    if (!engine_->LoadSceneList(error)) {
      engine_.reset();
      return false;
    }
  }
  auto store = engine::MakeMemoryStore();
  for (const StoredValue& v : saved) {
    if (v.text)
      store->SetString(v.key, v.textValue);
    else
      store->SetInt(v.key, v.number);
  }
  engine_->SetStore(std::move(store));
  if (!engine_->LoadSceneNow(scene, error)) return false;
  current_.scene = scene;
  return true;
}

bool ArtForecaster::Continue(double budgetMs, SceneForecast* out) {
  if (!engine_ || current_.scene < 0) return false;
  const auto start = std::chrono::steady_clock::now();
  auto spent = [&] {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
  };
  while (static_cast<int>(current_.frames.size()) < kFrames &&
         // A scene that moves on by itself (a splash) is forecast up to there.
         engine_->ActiveSceneIndex() == current_.scene) {
    if (spent() >= budgetMs) return false;
    current_.frames.push_back(NoteFrame(false));
    engine_->Step(kFrame);
  }
  current_.hidden = NoteFrame(true);
  *out = std::move(current_);
  current_ = SceneForecast();
  return true;
}

const std::string& ArtForecaster::FileOf(const std::string& contentPath) {
  auto [it, fresh] = files_.try_emplace(contentPath);
  if (fresh) it->second = ContentFilePath(FoldersOf(*engine_), contentPath);
  return it->second;
}

ForecastFrame ArtForecaster::NoteFrame(bool hidden) {
  engine::FrameOutput out;
  if (hidden)
    engine::BuildHiddenPicture(*engine_, &out);
  else
    engine::BuildPicture(*engine_, &out);
  ForecastFrame frame;
  frame.camera = out.camera;
  // A hidden picture is never the frame's backdrop: it comes up over the scene.
  bool textBefore = hidden;
  for (const engine::DrawItem& item : out.items) {
    if (item.kind != engine::DrawItem::Kind::Image) textBefore = true;
    if (item.kind != engine::DrawItem::Kind::Image && item.label)
      frame.texts.push_back({item.label->text, item.label->font, item.letterHeight, item.wrapWidth,
                             item.label->align, item.color});
    if (item.kind != engine::DrawItem::Kind::Image || !item.image) continue;
    frame.images.push_back({FileOf(item.image->path), item.center, item.size, item.rotation,
                            item.grey, item.color, textBefore});
  }
  return frame;
}

std::set<ImageCache::PictureKey> PicturesFor(const SceneForecast& forecast,
                                             const ViewLayout& layout, SDL_Rect screen) {
  std::set<ImageCache::PictureKey> wanted, before;
  for (size_t i = 0; i < forecast.frames.size(); ++i) {
    std::set<ImageCache::PictureKey> now = Asked(forecast.frames[i], layout, screen);
    for (const ImageCache::PictureKey& key : now)
      if (i == 0 || before.count(key)) wanted.insert(key);
    before = std::move(now);
  }
  return wanted;
}

std::set<ImageCache::PictureKey> LaterPicturesFor(const SceneForecast& forecast,
                                                  const ViewLayout& layout, SDL_Rect screen) {
  std::set<ImageCache::PictureKey> wanted;
  // What comes up later usually fades in from clear: a tinted picture is
  // wanted untinted too, the texture the copy tints while the fade runs.
  for (const ImageCache::PictureKey& key : Asked(forecast.hidden, layout, screen)) {
    wanted.insert(key);
    if (key.tint == ImageCache::kNoTint) continue;
    ImageCache::PictureKey untinted = key;
    untinted.tint = ImageCache::kNoTint;
    wanted.insert(untinted);
  }
  return wanted;
}

std::set<TextCache::TextKey> TextsFor(const SceneForecast& forecast, const ViewLayout& layout,
                                      SDL_Rect screen) {
  using Family = std::tuple<std::string, std::string, engine::TextAlign, std::uint32_t>;
  std::set<TextCache::TextKey> wanted;
  std::map<Family, std::set<int>> before;  // the sizes each text had on the frame before
  for (const ForecastFrame& frame : forecast.frames) {
    const float unit = ArtPlacement(frame.camera, layout, screen).Unit();
    std::map<Family, std::set<int>> now;
    for (const ForecastText& t : frame.texts) {
      TextCache::TextKey key;
      if (!TextCache::KeyFor(t.text, t.font, t.letterHeight, t.wrapWidth, t.align, TintOf(t.color),
                             unit, &key))
        continue;
      const Family family{key.text, key.font, key.align, key.rgba};
      now[family].insert(key.pixels);
      auto was = before.find(family);
      if (was == before.end() || (was->second.size() == 1 && was->second.count(key.pixels)))
        wanted.insert(key);
    }
    before = std::move(now);
  }
  return wanted;
}

}  // namespace sdl
