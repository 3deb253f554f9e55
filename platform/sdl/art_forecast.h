#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/frame_output.h"
#include "platform/sdl/image_cache.h"
#include "platform/sdl/text_cache.h"
#include "platform/sdl/view_layout.h"

namespace sdl {

// What a scene draws in its first frames, in world units, so that the sizes
// it will ask for can be worked out for any window: the art's forecast.
struct ForecastImage {
  std::string file;  // on disk
  engine::Vec3 center;
  engine::Vec2 size;
  float rotation = 0;
  bool grey = false;
  engine::Color color;
  // Whether a text comes before it: the first picture drawn, with nothing
  // before it, may grow to cover the screen.
  bool textBefore = false;
};
// A text it draws, in world units.
struct ForecastText {
  std::string text, font;
  float letterHeight = 0, wrapWidth = 0;
  engine::TextAlign align = engine::TextAlign::Center;
  engine::Color color;
};
struct ForecastFrame {
  engine::FrameCamera camera;
  std::vector<ForecastImage> images;
  std::vector<ForecastText> texts;
};
struct SceneForecast {
  int scene = -1;
  std::vector<ForecastFrame> frames;
  // What the scene holds hidden at the end of its forecast (its results
  // screens, a pause panel), at rest: it may come up at any moment.
  ForecastFrame hidden;
};

// The player's saved state as it stands, for a forecast engine to start from
// (the map shows open and locked levels by it). Copied on the game's thread.
struct StoredValue {
  std::string key;
  bool text = false;
  std::string textValue;
  int number = 0;
};
std::vector<StoredValue> CopyStore(engine::KeyValueStore& store);

struct ForecastSetup {
  std::string contentDir;
  std::vector<std::string> extraContentDirs;
  engine::SystemLanguage language = engine::SystemLanguage::Other;
  std::uint64_t seed = 1;
  engine::Vec2 screenSize{540, 960};  // the game's, which scenes lay themselves out for
};
ForecastSetup ForecastSetupOf(const engine::Engine& game);

// Plays scenes on an engine of its own, with the saved state in memory (so
// nothing is saved) and no window or sound, and notes the pictures of their
// first frames. One thread at a time.
class ArtForecaster {
public:
  // Frames noted per scene: a scene's pieces and panels settle in them.
  static constexpr int kFrames = 30;

  explicit ArtForecaster(ForecastSetup setup);
  ~ArtForecaster();
  ArtForecaster(const ArtForecaster&) = delete;
  ArtForecaster& operator=(const ArtForecaster&) = delete;

  // False with why when the scene list or the scene cannot be loaded.
  bool Forecast(int scene, const std::vector<StoredValue>& saved, SceneForecast* out,
                std::string* error);
  // The same in slices, for a thread with other work between them (the
  // page): Begin loads the scene, Continue notes frames for about `budgetMs`
  // (none when there is no time) and is true once the forecast is whole, in `out`.
  bool Begin(int scene, const std::vector<StoredValue>& saved, std::string* error);
  bool Continue(double budgetMs, SceneForecast* out);

private:
  // What the forecast engine draws now, or what it holds hidden.
  ForecastFrame NoteFrame(bool hidden);
  const std::string& FileOf(const std::string& contentPath);

  ForecastSetup setup_;
  std::unique_ptr<engine::Engine> engine_;
  SceneForecast current_;
  // The file behind each content path, looked up once (it asks the disk).
  std::map<std::string, std::string> files_;
};

// The textures a scene's first frames will ask the image cache for on an
// output of this layout and size (`screen`): every picture of the first
// frame, and every size a picture keeps for two frames in a row.
std::set<ImageCache::PictureKey> PicturesFor(const SceneForecast& forecast,
                                             const ViewLayout& layout, SDL_Rect screen);
// The textures of what the scene holds hidden (at rest, and untinted where
// tinted): wanted soon after its first frames, not before them.
std::set<ImageCache::PictureKey> LaterPicturesFor(const SceneForecast& forecast,
                                                  const ViewLayout& layout, SDL_Rect screen);
// The texts' renderings its first frames will ask the text cache for, and
// render if missing: not those of a text whose size changed since the frame
// before (the cache draws those scaled from a rendering it has).
std::set<TextCache::TextKey> TextsFor(const SceneForecast& forecast, const ViewLayout& layout,
                                      SDL_Rect screen);

}  // namespace sdl
