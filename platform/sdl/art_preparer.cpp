#include "platform/sdl/art_preparer.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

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

// What the workers freed in smaller pieces stays in their heaps (the
// program maps its large blocks whole where it starts); once the work in
// hand is done it is handed back to the system.
void ReturnFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// What a text's rendering will hold: what it holds once rendered, before
// that about 0.6 of its letter height wide a letter and 1.2 high, 4 bytes a
// pixel (a byte of UTF-8 counted as a letter).
std::int64_t ExpectedBytes(const TextureStore& store, const TextKey& key) {
  if (const StoredTexture* held = store.Peek(key))
    return std::int64_t{4} * held->width * held->height;
  return std::int64_t{3} * key.pixels * key.pixels * static_cast<std::int64_t>(key.text.size());
}

bool SameOutput(const ViewLayout& a, SDL_Rect sa, const ViewLayout& b, SDL_Rect sb) {
  return a.originX == b.originX && a.originY == b.originY && a.scale == b.scale && sa.w == sb.w &&
         sa.h == sb.h;
}

}  // namespace

ArtPreparer::ArtPreparer(ImageCache& cache, ContentFolders folders, int workers, TextCache* texts)
    : cache_(cache), texts_(texts), notes_(std::move(folders)) {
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
  std::unique_lock<std::mutex> hold(lock_);
  for (;;) {
    work_.wait(hold, [this] { return stopping_ || (!jobs_.empty() && running_ < atOnce_); });
    if (stopping_) return;
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    ++running_;
    hold.unlock();
    Run(job);
    hold.lock();
    --running_;
    finished_.notify_all();
    work_.notify_one();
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

void ArtPreparer::Run(const Job& job) {
  const auto source = SourceOf(job.key.file);
  ImageCache::Raster raster = ImageCache::Rasterise(*source, job.key);
  std::lock_guard<std::mutex> hold(lock_);
  done_.rasters.push_back({job.key, raster});
}

double ArtPreparer::Expected(const Job& job) const {
  const double pixels = static_cast<double>(job.key.width) * job.key.height;
  return pixels < kLargePixels ? smallRasterMs_ : rasterMsPerPixel_ * pixels;
}

bool ArtPreparer::RunOneHere(double withinMs) {
  const auto start = std::chrono::steady_clock::now();
  Job job;
  {
    std::lock_guard<std::mutex> hold(lock_);
    if (jobs_.empty() || Expected(jobs_.front()) > withinMs) return false;
    job = std::move(jobs_.front());
    jobs_.pop_front();
  }
  // The longest seen is expected again: better a frame with time left over
  // than one that runs late.
  Run(job);
  const double ms = MillisecondsSince(start);
  const double pixels = static_cast<double>(job.key.width) * job.key.height;
  if (pixels < kLargePixels)
    smallRasterMs_ = std::max(smallRasterMs_, ms);
  else
    rasterMsPerPixel_ = std::max(rasterMsPerPixel_, ms / pixels);
  return true;
}

void ArtPreparer::TakeFinished(double adoptMs) {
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
    adoptedSinceTrim_ = true;
    auto& [key, raster] = toAdopt_.front();
    pending_.erase(key);
    cache_.Adopt(key, raster);
    toAdopt_.pop_front();
  }
}

void ArtPreparer::Place(SceneForecast scene) {
  const int index = scene.scene;
  Forecast forecast{std::move(scene), layout_, screen_, {}, {}, {}};
  forecast.PlaceAt(layout_, screen_);
  forecasts_[index] = std::move(forecast);
  changed_ = true;
}

void ArtPreparer::QueueForecasts(const engine::FrameOutput& frame) {
  // Only the scenes the player may go to from here: the one the scene
  // expects next and the map. The map, played before, is forecast from its
  // frames then; a scene not shown yet from its preview.
  for (const engine::ScenePreview& preview : frame.upcoming) {
    if (preview.scene == 0 && mapPlayed_) {
      Place(*mapPlayed_);
      continue;
    }
    Place(ForecastOf(preview, notes_));
  }
}

void ArtPreparer::Record(const engine::FrameOutput& frame) {
  if (recording_.scene != frame.scene) return;
  if (static_cast<int>(recording_.frames.size()) >= kForecastFrames) return;
  recording_.frames.push_back(notes_.Note(frame, false));
  if (static_cast<int>(recording_.frames.size()) < kForecastFrames) return;
  if (recording_.scene == 0) mapPlayed_ = recording_;
  // What it asks for keeps ready while the player stays.
  Place(recording_);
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
  // Within the store's one budget, the likeliest first: what each scene
  // shows first (the scene on screen with what it holds hidden, its results
  // and pause panels), then what the others hold hidden.
  TextureStore& store = cache_.Store();
  std::int64_t room = store.BudgetBytes();
  auto fits = [&room](std::int64_t bytes) {
    if (bytes > room) return false;
    room -= bytes;
    return true;
  };
  wanted_.clear();
  wantedTexts_.clear();
  missingTexts_.clear();
  std::vector<Job> missing;
  auto want = [&](const PictureKey& key) {
    if (wanted_.count(key) || !fits(std::int64_t{4} * key.width * key.height)) return;
    wanted_.insert(key);
    if (cache_.Holds(key) || pending_.count(key)) return;
    pending_.insert(key);
    Job job;
    job.key = key;
    missing.push_back(std::move(job));
  };
  auto wantText = [&](const TextCache::TextKey& key) {
    if (wantedTexts_.count(key) || !fits(ExpectedBytes(store, key))) return;
    wantedTexts_.insert(key);
    if (!texts_->Holds(key)) missingTexts_.push_back(key);
  };
  for (const Forecast* forecast : order) {
    for (const PictureKey& key : forecast->pictures) want(key);
    if (texts_)
      for (const TextCache::TextKey& key : forecast->texts) wantText(key);
    if (withLater && forecast->scene.scene == activeScene)
      for (const PictureKey& key : forecast->later) want(key);
  }
  for (const Forecast* forecast : order)
    if (withLater && forecast->scene.scene != activeScene)
      for (const PictureKey& key : forecast->later) want(key);
  store.KeepReady(wanted_, wantedTexts_);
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

void ArtPreparer::Follow(const engine::FrameOutput& frame, const ViewLayout& layout,
                         SDL_Rect screen) {
  if (!SameOutput(layout, screen, layout_, screen_)) {
    // Another size of window: the pictures queued for the old one are not wanted.
    layout_ = layout;
    screen_ = screen;
    std::lock_guard<std::mutex> hold(lock_);
    for (Job& job : jobs_) pending_.erase(job.key);
    jobs_.clear();
    changed_ = true;
  }
  if (frame.scene != scene_ || frame.expectedScene != next_) {
    if (frame.scene != scene_) {
      engine::FrameOutput hidden;
      hidden.camera = frame.camera;
      hidden.items = frame.hidden;
      recording_ = SceneForecast{frame.scene, {}, notes_.Note(hidden, true)};
    }
    scene_ = frame.scene;
    next_ = frame.expectedScene;
    QueueForecasts(frame);
    changed_ = true;
  }
  if (!changed_) return;
  changed_ = false;
  QueueMissing(scene_);
}

ArtPreparer::Figures ArtPreparer::PrepareActive(const engine::FrameOutput& first,
                                                const ViewLayout& layout, SDL_Rect screen) {
  const auto start = std::chrono::steady_clock::now();
  {
    std::lock_guard<std::mutex> hold(lock_);
    atOnce_ = static_cast<int>(workers_.size());
  }
  Figures figures;
  layout_ = layout;
  screen_ = screen;
  const int active = first.scene;
  engine::FrameOutput hidden;
  hidden.camera = first.camera;
  hidden.items = first.hidden;
  recording_ = SceneForecast{active, {}, notes_.Note(hidden, true)};
  Place({active, {notes_.Note(first, false)}, recording_.hidden});
  // What the scene holds hidden comes after its first frame, in the background.
  QueueMissing(active, false);
  figures.pictures = static_cast<int>(pending_.size());
  // The game's thread renders the texts while the workers start, then lends
  // them a hand rather than wait idle.
  RenderTexts(1e300);
  while (RunOneHere()) {
  }
  {
    std::unique_lock<std::mutex> hold(lock_);
    finished_.wait(hold, [this] { return running_ == 0; });
  }
  TakeFinished();
  {
    std::lock_guard<std::mutex> hold(lock_);
    atOnce_ = kBackgroundWorkers;
  }
  scene_ = active;
  next_ = first.expectedScene;
  QueueForecasts(first);
  figures.ms = MillisecondsSince(start);
  return figures;
}

void ArtPreparer::AfterFrame(const engine::FrameOutput& frame, const ViewLayout& layout,
                             SDL_Rect screen, double spareMs) {
  const auto start = std::chrono::steady_clock::now();
  TakeFinished(std::max(spareMs, kLeastAdoptMs));
  Follow(frame, layout, screen);
  Record(frame);
  QueueSettlingSizes();
  RenderTexts(spareMs - MillisecondsSince(start));
  if (!workers_.empty()) {
    if (adoptedSinceTrim_ && Idle()) {
      adoptedSinceTrim_ = false;
      ReturnFreedMemory();
    }
    return;
  }
  bool ranOne = false;
  for (;;) {
    const bool patient = !ranOne && framesWithoutWork_ >= kPatientFrames && scene_ == 0;
    if (!RunOneHere(patient ? 1e300 : spareMs - MillisecondsSince(start))) break;
    ranOne = true;
    TakeFinished();
    Follow(frame, layout, screen);
  }
  framesWithoutWork_ = ranOne ? 0 : framesWithoutWork_ + 1;
}

bool ArtPreparer::Idle() {
  std::lock_guard<std::mutex> hold(lock_);
  return jobs_.empty() && running_ == 0 && done_.rasters.empty() && !changed_ && toAdopt_.empty() &&
         missingTexts_.empty();
}

void ArtPreparer::FinishAll(const engine::FrameOutput& frame, const ViewLayout& layout,
                            SDL_Rect screen) {
  for (;;) {
    AfterFrame(frame, layout, screen, 1e9);
    if (Idle()) return;
    std::unique_lock<std::mutex> hold(lock_);
    finished_.wait_for(hold, std::chrono::milliseconds(1));
  }
}

}  // namespace sdl
