#pragma once

#include <SDL.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/frame_output.h"
#include "platform/sdl/art_forecast.h"
#include "platform/sdl/image_cache.h"
#include "platform/sdl/text_cache.h"
#include "platform/sdl/view_layout.h"

namespace sdl {

// Rasterises the pictures a scene will draw before the scene needs them, so
// that entering it costs no more than a running frame: the first scene's art
// before the first frame, and the art of the scenes the player may go to next
// in the background (worker threads on the desktop; slices of spare frame
// time where there are no threads, the page). What a scene will draw is read
// from the frame output alone: the previews it brings of the scenes to come
// (made from their compiled objects) and the frames of the scene on screen
// (which is how the map is known once it has been shown).
// Textures are made on the game's thread from the pixels the workers hand
// back. What the forecasts need is kept ready in the texture store, within
// its one budget. A scene entered before its art is ready draws what is
// missing as it always did.
class ArtPreparer {
public:
  using PictureKey = ImageCache::PictureKey;

  // `workers` threads; 0 does all the work on the game's thread. With `texts`,
  // the texts the scenes show first are rendered ahead too, on the game's
  // thread in the frames' spare time (the fonts are not shared with workers).
  // `folders`: where the content's pictures are on disk.
  ArtPreparer(ImageCache& cache, ContentFolders folders, int workers, TextCache* texts = nullptr);
  ~ArtPreparer();
  ArtPreparer(const ArtPreparer&) = delete;
  ArtPreparer& operator=(const ArtPreparer&) = delete;

  // Where there are no workers, the art is prepared after a frame that took
  // less than this, up to it: a 60th of a second leaves room for the browser.
  static constexpr double kBusyFrameMs = 12;
  // Workers at once on the art of the scenes to come, which has the player's
  // time in a scene to be ready: each raster in hand holds its pixels and
  // its SVG's drawing, and several at once held some 4 MB more at 540x960.
  static constexpr int kBackgroundWorkers = 1;

  // Threads to use here: none in the page, a few on the desktop.
  static int WorkersHere();

  struct Figures {
    int pictures = 0;
    double ms = 0;
  };
  // The art of the first frame output (from a builder with previews) ready
  // when this returns; then that of the scenes it may lead to is queued.
  Figures PrepareActive(const engine::FrameOutput& first, const ViewLayout& layout,
                        SDL_Rect screen);
  // Once per frame on the game's thread after painting `frame`: takes what
  // the workers finished, follows the scene and the output's size and queues
  // what is still missing. Without workers it spends about `spareMs` on the
  // work itself.
  void AfterFrame(const engine::FrameOutput& frame, const ViewLayout& layout, SDL_Rect screen,
                  double spareMs);
  // Waits until the art of every scene to come is ready (benches and tests).
  void FinishAll(const engine::FrameOutput& frame, const ViewLayout& layout, SDL_Rect screen);
  // Nothing queued, running or waiting to be taken.
  bool Idle();
  // Every picture the forecasts ask for at the present output (within the
  // store's budget, the scenes most likely next first).
  const std::set<PictureKey>& Wanted() const { return wanted_; }

private:
  struct Job {
    PictureKey key;  // the picture to rasterise
  };
  // A scene's forecast and the pictures it asks for at one output.
  struct Forecast {
    SceneForecast scene;
    ViewLayout layout;
    SDL_Rect screen{};
    std::set<PictureKey> pictures;       // its first frames'
    std::set<PictureKey> later;          // what it holds hidden
    std::set<TextCache::TextKey> texts;  // its first frames'
    void PlaceAt(const ViewLayout& at, SDL_Rect on);
  };
  struct Finished {
    std::vector<std::pair<std::string, ImageCache::Source>> sources;
    std::vector<std::pair<PictureKey, ImageCache::Raster>> rasters;
  };

  void WorkerLoop();
  void Run(const Job& job);
  std::shared_ptr<const ImageCache::Source> SourceOf(const std::string& file);
  // Takes what the workers finished; textures are made from the rasters
  // for about `adoptMs` (all of them when negative), the rest on later frames.
  void TakeFinished(double adoptMs = -1);
  void Follow(const engine::FrameOutput& frame, const ViewLayout& layout, SDL_Rect screen);
  // Forecasts the scenes the active one may lead to, from the output's previews.
  void QueueForecasts(const engine::FrameOutput& frame);
  void Place(SceneForecast scene);
  // Notes the active scene's frames as it is played, up to kForecastFrames.
  void Record(const engine::FrameOutput& frame);
  // `withLater`: the pictures scenes hold hidden too, after each one's first.
  void QueueMissing(int activeScene, bool withLater = true);
  // The sizes growing pictures settled at on screen, first in the queue.
  void QueueSettlingSizes();
  // Runs the next job on the game's thread if it is expected to take at most
  // `withinMs`; false when there is none or it would take longer.
  bool RunOneHere(double withinMs = 1e300);
  // Renders the texts still missing for about `withinMs`, the likeliest first.
  void RenderTexts(double withinMs);
  double Expected(const Job& job) const;

  ImageCache& cache_;

  std::mutex lock_;
  std::condition_variable work_, finished_;
  std::deque<Job> jobs_;
  int running_ = 0;
  // Jobs run at once: every worker for the first scene's art, which the
  // first frame waits for, then kBackgroundWorkers.
  int atOnce_ = 1 << 20;
  bool stopping_ = false;
  Finished done_;
  std::map<std::string, std::shared_ptr<const ImageCache::Source>> sources_;
  std::vector<std::thread> workers_;

  // The game's thread only.
  TextCache* texts_;
  std::set<TextCache::TextKey> wantedTexts_;
  std::deque<TextCache::TextKey> missingTexts_;
  std::map<int, Forecast> forecasts_;
  ForecastNotes notes_;
  SceneForecast recording_;  // the active scene's frames so far
  // The map's frames as it was last played: it is left and come back to.
  std::optional<SceneForecast> mapPlayed_;
  std::set<PictureKey> wanted_, pending_;
  int scene_ = -1;
  int next_ = -1;  // the scene the active one expects next
  SDL_Rect screen_{};
  ViewLayout layout_;
  bool changed_ = false;
  int framesWithoutWork_ = 0;
  std::deque<std::pair<PictureKey, ImageCache::Raster>> toAdopt_;
  bool adoptedSinceTrim_ = false;  // rasters taken since the freed memory was handed back
  // What jobs on the game's thread took (the page): the longest small
  // raster, a large raster's pixel.
  double smallRasterMs_ = 0;
  double rasterMsPerPixel_ = 0;
};

}  // namespace sdl
