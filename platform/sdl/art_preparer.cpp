#include "platform/sdl/art_preparer.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace sdl {

namespace {

// Where there are no workers (the page) a job longer than the frame's spare
// time is done once in this many frames, and only on the map (the scene list's
// first scene, where the player looks and chooses), never in a level, where a
// long frame would be felt in the middle of a move.
constexpr int kPatientFrames = 10;
// Textures made from finished rasters per frame take about this at least.
constexpr double kLeastAdoptMs = 1;
// A picture smaller than this takes about as long as any small one (reading
// the SVG's text); a larger one about in proportion to its pixels.
constexpr double kLargePixels = 128 * 128;
// The art kept ready holds at most this many pixels (64 MB): on a large
// screen the scenes least likely next are left to be drawn when first shown.
constexpr std::int64_t kReadyPixels = 16 * 1024 * 1024;
// Texts kept ready, at most (a text's rendering is small: a few kilobytes).
constexpr size_t kReadyTexts = 400;

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

bool SameOutput(const ViewLayout& a, SDL_Rect sa, const ViewLayout& b, SDL_Rect sb) {
  return a.originX == b.originX && a.originY == b.originY && a.scale == b.scale && sa.w == sb.w &&
         sa.h == sb.h;
}

}  // namespace

ArtPreparer::ArtPreparer(ImageCache& cache, ForecastSetup setup, int workers, TextCache* texts)
    : cache_(cache), setup_(setup), forecaster_(std::move(setup)), texts_(texts) {
  for (int i = 0; i < workers; ++i) workers_.emplace_back([this] { WorkerLoop(); });
  // Workers can rasterise the sizes a growing picture settles at while the
  // frames go on; without them the cache does it at once, as it always did.
  cache_.SendSettlingSizesAway(!workers_.empty());
}

ArtPreparer::~ArtPreparer() {
  cache_.SendSettlingSizesAway(false);
  {
    std::lock_guard<std::mutex> hold(lock_);
    stopping_ = true;
    jobs_.clear();
  }
  work_.notify_all();
  for (std::thread& t : workers_) t.join();
  for (auto& [key, raster] : done_.rasters)
    if (raster.pixels) SDL_FreeSurface(raster.pixels);
  for (auto& [key, raster] : toAdopt_)
    if (raster.pixels) SDL_FreeSurface(raster.pixels);
}

int ArtPreparer::WorkersHere() {
#if defined(__EMSCRIPTEN__)
  return 0;
#else
  // A few, leaving the game's own thread a core.
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores - 1, 1, 3);
#endif
}

void ArtPreparer::WorkerLoop() {
  ArtForecaster forecaster(setup_);
  std::unique_lock<std::mutex> hold(lock_);
  for (;;) {
    work_.wait(hold, [this] { return stopping_ || !jobs_.empty(); });
    if (stopping_) return;
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    ++running_;
    hold.unlock();
    Run(job, forecaster);
    hold.lock();
    --running_;
    finished_.notify_all();
  }
}

std::shared_ptr<const ImageCache::Source> ArtPreparer::SourceOf(const std::string& file) {
  {
    std::lock_guard<std::mutex> hold(lock_);
    if (auto it = sources_.find(file); it != sources_.end()) return it->second;
  }
  auto source = std::make_shared<const ImageCache::Source>(ImageCache::ReadSvg(file));
  std::lock_guard<std::mutex> hold(lock_);
  auto [it, fresh] = sources_.try_emplace(file, source);
  if (fresh) done_.sources.push_back({file, *source});
  return it->second;
}

void ArtPreparer::Run(const Job& job, ArtForecaster& forecaster) {
  if (job.kind == Job::Kind::Forecast) {
    Forecast forecast{{}, job.layout, job.screen, {}, {}, {}};
    std::string error;
    const bool made = forecaster.Forecast(job.scene, *job.saved, &forecast.scene, &error);
    if (made) forecast.PlaceAt(job.layout, job.screen);
    std::lock_guard<std::mutex> hold(lock_);
    if (made)
      done_.forecasts.push_back(std::move(forecast));
    else
      done_.problems.push_back("scene " + std::to_string(job.scene) + ": " + error);
    return;
  }
  const auto source = SourceOf(job.key.file);
  ImageCache::Raster raster = ImageCache::Rasterise(*source, job.key);
  std::lock_guard<std::mutex> hold(lock_);
  done_.rasters.push_back({job.key, raster});
}

double ArtPreparer::Expected(const Job& job) const {
  if (job.kind == Job::Kind::Forecast) return forecastMs_;
  const double pixels = static_cast<double>(job.key.width) * job.key.height;
  return pixels < kLargePixels ? smallRasterMs_ : rasterMsPerPixel_ * pixels;
}

bool ArtPreparer::RunOneHere(double withinMs) {
  const auto start = std::chrono::steady_clock::now();
  if (!forecastHere_) {
    Job job;
    {
      std::lock_guard<std::mutex> hold(lock_);
      if (jobs_.empty() || Expected(jobs_.front()) > withinMs) return false;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    if (job.kind == Job::Kind::Raster) {
      // The longest seen is expected again: better a frame with time left
      // over than one that runs late.
      Run(job, forecaster_);
      const double ms = MillisecondsSince(start);
      const double pixels = static_cast<double>(job.key.width) * job.key.height;
      if (pixels < kLargePixels)
        smallRasterMs_ = std::max(smallRasterMs_, ms);
      else
        rasterMsPerPixel_ = std::max(rasterMsPerPixel_, ms / pixels);
      return true;
    }
    // A forecast here is made in slices: the scene's load now, its frames
    // while there is time, on this frame and the next ones.
    std::string error;
    const bool begun = forecaster_.Begin(job.scene, *job.saved, &error);
    // The last load is expected again: the first, which reads every
    // template, is longer than all the later ones.
    forecastMs_ = MillisecondsSince(start);
    if (!begun) {
      std::lock_guard<std::mutex> hold(lock_);
      done_.problems.push_back("scene " + std::to_string(job.scene) + ": " + error);
      return true;
    }
    forecastHere_ = std::move(job);
  }
  const double left = withinMs - MillisecondsSince(start);
  if (left <= 0) return false;
  Forecast forecast{{}, forecastHere_->layout, forecastHere_->screen, {}, {}, {}};
  if (!forecaster_.Continue(left, &forecast.scene)) return false;
  forecast.PlaceAt(forecast.layout, forecast.screen);
  forecastHere_.reset();
  std::lock_guard<std::mutex> hold(lock_);
  done_.forecasts.push_back(std::move(forecast));
  return true;
}

void ArtPreparer::TakeFinished(engine::Engine& game, double adoptMs) {
  const auto start = std::chrono::steady_clock::now();
  Finished done;
  {
    std::lock_guard<std::mutex> hold(lock_);
    std::swap(done, done_);
  }
  // Sources first: a raster's picture must be known to the cache.
  for (auto& [file, source] : done.sources)
    if (!cache_.Knows(file)) cache_.AdoptSource(file, std::move(source));
  for (auto& finished : done.rasters) toAdopt_.push_back(std::move(finished));
  while (!toAdopt_.empty() && (adoptMs < 0 || MillisecondsSince(start) < adoptMs)) {
    auto& [key, raster] = toAdopt_.front();
    pending_.erase(key);
    cache_.Adopt(key, raster);
    toAdopt_.pop_front();
  }
  for (const std::string& problem : done.problems) {
    --forecastsOut_;
    game.GetLog().Write("Desktop: no art forecast for " + problem);
  }
  for (Forecast& forecast : done.forecasts) {
    --forecastsOut_;
    const int scene = forecast.scene.scene;
    forecasts_[scene] = std::move(forecast);
    changed_ = true;
  }
}

void ArtPreparer::QueueForecasts(engine::Engine& game) {
  auto saved = std::make_shared<const std::vector<StoredValue>>(CopyStore(game.Store()));
  const int active = game.ActiveSceneIndex();
  std::lock_guard<std::mutex> hold(lock_);
  // Only the scenes the player may go to from here: the one the scene
  // expects next and the map, which is forecast again on every scene change
  // since it shows the progress made.
  std::vector<int> scenes{next_};
  if (next_ != 0) scenes.push_back(0);
  for (const int scene : scenes) {
    if (scene < 0 || scene == active) continue;
    Job job;
    job.kind = Job::Kind::Forecast;
    job.scene = scene;
    job.saved = saved;
    job.layout = layout_;
    job.screen = screen_;
    jobs_.push_back(std::move(job));
    ++forecastsOut_;
  }
  work_.notify_all();
}

void ArtPreparer::Forecast::PlaceAt(const ViewLayout& at, SDL_Rect on) {
  layout = at;
  screen = on;
  pictures = PicturesFor(scene, at, on);
  later = LaterPicturesFor(scene, at, on);
  texts = TextsFor(scene, at, on);
}

void ArtPreparer::QueueMissing(int activeScene, bool withLater) {
  // The scenes the player may go to next, the likeliest first: the one this
  // scene expects, then the map. The art of any other is let go.
  std::erase_if(forecasts_, [&](const auto& entry) {
    return entry.first != activeScene && entry.first != next_ && entry.first != 0;
  });
  std::vector<Forecast*> order;
  for (auto& [scene, forecast] : forecasts_) {
    if (!SameOutput(forecast.layout, forecast.screen, layout_, screen_))
      forecast.PlaceAt(layout_, screen_);
    order.push_back(&forecast);
  }
  auto rank = [activeScene, this](int scene) {
    if (scene == activeScene) return -1;
    return scene == next_ ? 0 : 1;
  };
  std::stable_sort(order.begin(), order.end(), [&](const Forecast* a, const Forecast* b) {
    return rank(a->scene.scene) < rank(b->scene.scene);
  });
  wanted_.clear();
  std::vector<Job> missing;
  std::int64_t pixels = 0;
  // False once the budget is spent.
  auto want = [&](const PictureKey& key) {
    if (wanted_.count(key)) return true;
    pixels += static_cast<std::int64_t>(key.width) * key.height;
    if (pixels > kReadyPixels) return false;
    wanted_.insert(key);
    if (cache_.Holds(key) || pending_.count(key)) return true;
    pending_.insert(key);
    Job job;
    job.key = key;
    missing.push_back(std::move(job));
    return true;
  };
  for (const Forecast* forecast : order) {
    bool room = true;
    for (auto key = forecast->pictures.begin(); room && key != forecast->pictures.end(); ++key)
      room = want(*key);
    for (auto key = forecast->later.begin(); withLater && room && key != forecast->later.end();
         ++key)
      room = want(*key);
  }
  cache_.KeepReady(wanted_);
  if (texts_) {
    wantedTexts_.clear();
    missingTexts_.clear();
    for (const Forecast* forecast : order)
      for (const TextCache::TextKey& key : forecast->texts) {
        if (wantedTexts_.size() >= kReadyTexts) break;
        if (!wantedTexts_.insert(key).second) continue;
        if (!texts_->Holds(key)) missingTexts_.push_back(key);
      }
    texts_->KeepReady(wantedTexts_);
  }
  std::lock_guard<std::mutex> hold(lock_);
  for (Job& job : missing) jobs_.push_back(std::move(job));
  work_.notify_all();
}

void ArtPreparer::RenderTexts(double withinMs) {
  const auto start = std::chrono::steady_clock::now();
  while (texts_ && !missingTexts_.empty() && MillisecondsSince(start) < withinMs) {
    texts_->Prepare(missingTexts_.front());
    missingTexts_.pop_front();
  }
}

void ArtPreparer::QueueSettlingSizes() {
  std::vector<PictureKey> sizes = cache_.TakeSettlingSizes();
  if (sizes.empty()) return;
  std::lock_guard<std::mutex> hold(lock_);
  // Before every other scene's art: the picture is on the screen now.
  for (auto key = sizes.rbegin(); key != sizes.rend(); ++key) {
    if (!pending_.insert(*key).second) continue;
    Job job;
    job.key = std::move(*key);
    jobs_.push_front(std::move(job));
  }
  work_.notify_all();
}

void ArtPreparer::Follow(engine::Engine& game, const ViewLayout& layout, SDL_Rect screen) {
  if (!SameOutput(layout, screen, layout_, screen_)) {
    // Another size of window: the pictures queued for the old one are not wanted.
    layout_ = layout;
    screen_ = screen;
    std::lock_guard<std::mutex> hold(lock_);
    std::deque<Job> kept;
    for (Job& job : jobs_)
      if (job.kind == Job::Kind::Forecast)
        kept.push_back(std::move(job));
      else
        pending_.erase(job.key);
    jobs_ = std::move(kept);
    changed_ = true;
  }
  const int active = game.ActiveSceneIndex();
  const int next = game.ExpectedNextScene();
  if (active != scene_ || next != next_) {
    scene_ = active;
    next_ = next;
    QueueForecasts(game);
    changed_ = true;
  }
  if (!changed_) return;
  changed_ = false;
  QueueMissing(active);
}

ArtPreparer::Figures ArtPreparer::PrepareActive(engine::Engine& game, const ViewLayout& layout,
                                                SDL_Rect screen) {
  const auto start = std::chrono::steady_clock::now();
  Figures figures;
  layout_ = layout;
  screen_ = screen;
  Forecast forecast{{}, layout, screen, {}, {}, {}};
  std::string error;
  const int active = game.ActiveSceneIndex();
  bool made = forecaster_.Begin(active, CopyStore(game.Store()), &error);
  forecastMs_ = MillisecondsSince(start);
  made = made && forecaster_.Continue(1e300, &forecast.scene);
  if (!made) {
    game.GetLog().Write("Desktop: no art forecast for scene " + std::to_string(active) + ": " +
                        error);
  } else {
    forecast.PlaceAt(layout, screen);
    forecasts_[active] = std::move(forecast);
    // What the scene holds hidden comes after its first frame, in the background.
    QueueMissing(active, false);
    changed_ = true;
    figures.pictures = static_cast<int>(pending_.size());
    // The game's thread renders the texts while the workers start, then
    // lends them a hand rather than wait idle.
    RenderTexts(1e300);
    while (RunOneHere()) {
    }
    std::unique_lock<std::mutex> hold(lock_);
    finished_.wait(hold, [this] { return running_ == 0; });
  }
  TakeFinished(game);
  scene_ = active;
  next_ = game.ExpectedNextScene();
  QueueForecasts(game);
  figures.ms = MillisecondsSince(start);
  return figures;
}

void ArtPreparer::AfterFrame(engine::Engine& game, const ViewLayout& layout, SDL_Rect screen,
                             double spareMs) {
  const auto start = std::chrono::steady_clock::now();
  TakeFinished(game, std::max(spareMs, kLeastAdoptMs));
  Follow(game, layout, screen);
  QueueSettlingSizes();
  RenderTexts(spareMs - MillisecondsSince(start));
  if (!workers_.empty()) return;
  bool ranOne = false;
  for (;;) {
    const bool patient = !ranOne && framesWithoutWork_ >= kPatientFrames && scene_ == 0;
    if (!RunOneHere(patient ? 1e300 : spareMs - MillisecondsSince(start))) break;
    ranOne = true;
    TakeFinished(game);
    Follow(game, layout, screen);
  }
  framesWithoutWork_ = ranOne ? 0 : framesWithoutWork_ + 1;
}

bool ArtPreparer::Idle() {
  std::lock_guard<std::mutex> hold(lock_);
  return jobs_.empty() && running_ == 0 && done_.forecasts.empty() && done_.rasters.empty() &&
         done_.problems.empty() && forecastsOut_ == 0 && !changed_ && toAdopt_.empty() &&
         missingTexts_.empty();
}

void ArtPreparer::FinishAll(engine::Engine& game, const ViewLayout& layout, SDL_Rect screen) {
  for (;;) {
    AfterFrame(game, layout, screen, 1e9);
    if (Idle()) return;
    std::unique_lock<std::mutex> hold(lock_);
    finished_.wait_for(hold, std::chrono::milliseconds(1));
  }
}

}  // namespace sdl
