#pragma once

#include <SDL.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/frame_output.h"
#include "platform/sdl/content_files.h"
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
  bool flat = false;  // one flat colour (IsFlatPictureFile): only its part on screen is drawn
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

// Turns frame outputs into forecast frames: the files behind the pictures'
// content paths, looked up once each (it asks the disk).
class ForecastNotes {
public:
  explicit ForecastNotes(ContentFolders folders) : folders_(std::move(folders)) {}
  // `hidden`: the pictures of what a scene holds hidden, never the frame's
  // backdrop: they come up over the scene.
  ForecastFrame Note(const engine::FrameOutput& out, bool hidden);

private:
  struct File {
    std::string path;
    bool flat = false;
  };
  const File& FileOf(const std::string& contentPath);
  ContentFolders folders_;
  std::map<std::string, File> files_;
};

// Frames of a scene noted as the game plays it: its pieces and panels
// settle in them.
constexpr int kForecastFrames = 30;

// The forecast of a scene not shown yet, from its preview in a frame output
// (what its compiled objects and the templates and pictures they name draw
// at rest): one frame and what it holds hidden.
SceneForecast ForecastOf(const engine::ScenePreview& preview, ForecastNotes& notes);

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
