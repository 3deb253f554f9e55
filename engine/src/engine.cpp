/*
 * Ties the clock, scheduler, scene graph, scene list, touch dispatch and content cache together
 * behind one Engine. Step drives a frame in a fixed order: pointer events, queued input calls,
 * pending starts, frame calls, routines, end-of-step calls, reclaiming, and last a requested scene
 * load. LoadScene records a request that is carried out at once or left for Step or a running load
 * to pick up. Sound calls queue up as commands until TakeSounds hands them over.
 */
#include "engine/engine.h"

#include <stdexcept>

#include "engine/src/clock.h"
#include "engine/src/content_cache.h"
#include "engine/src/scene_graph.h"
#include "engine/src/scene_list.h"
#include "engine/src/scheduler.h"
#include "engine/src/touch_dispatch.h"

namespace engine {

namespace {
// A given registry must already be finalised, otherwise this throws and no engine is made. Null
// means the shared global registry, finalised here if that has not happened yet.
const Registry* ChooseTypes(const Registry* given) {
  if (given) {
    if (!given->IsFinalized())
      throw std::invalid_argument(
          "EngineConfig.types: finalise the registry before an engine uses it");
    return given;
  }
  if (!GlobalRegistry().IsFinalized()) GlobalRegistry().Finalize();
  return &GlobalRegistry();
}

std::string NotInListLine(int index) {
  return "Scene position " + std::to_string(index) + " is not in the scene list; nothing loaded";
}
}  // namespace

Engine::Engine(EngineConfig config)
    : contentDir_(std::move(config.contentDir)),
      extraContentDirs_(std::move(config.extraContentDirs)),
      types_(ChooseTypes(config.types)),
      store_(config.store ? std::move(config.store) : MakeMemoryStore()),
      random_(config.seed),
      language_(config.language),
      drawn_(config.drawn),
      screenSize_(config.screenSize),
      clock_(std::make_unique<Clock>()),
      scheduler_(std::make_unique<Scheduler>()),
      scenes_(std::make_unique<engine::SceneList>()),
      touch_(std::make_unique<TouchDispatch>()) {
  log_.SetEcho(config.echoLog);
  log_.SetKeep(config.keepLog);
  // Made in the body because the graph takes references to the scheduler and the log, which have
  // to exist first.
  graph_ = std::make_unique<SceneGraph>(*this, *scheduler_, log_);
  content_ = std::make_unique<ContentCache>(*this);
}

// The order matters: waiting end-of-step calls are dropped unrun and touch lets go of its objects,
// then the graph is emptied while the scheduler and the content still exist.
Engine::~Engine() {
  endOfStep_.clear();  // a step that never ends: what waited for it never runs
  touch_->Forget();
  graph_->Clear();
  scheduler_->StopEverything();
  content_.reset();
  graph_.reset();
}

// ---------------------------------------------------------------- scenes

bool Engine::LoadSceneList(std::string* error) {
  // Emptied first, so a failed read leaves no scenes instead of the previous list.
  scenes_->Set({});
  std::string problem;
  auto list = content_->ReadSceneList(&problem);
  if (!problem.empty()) {
    if (error) *error = problem;
    log_.Write(problem);
    return false;
  }
  scenes_->Set(std::move(list));
  return true;
}

const std::vector<SceneEntry>& Engine::SceneList() const { return scenes_->Entries(); }
int Engine::SceneCount() const { return scenes_->Count(); }
std::string Engine::SceneFile(int index) const {
  return scenes_->Has(index) ? scenes_->At(index).file : "";
}
int Engine::SceneIndex(const std::string& name) const { return scenes_->IndexOf(name); }
const std::string& Engine::ActiveSceneName() const { return scenes_->ActiveName(); }
int Engine::ActiveSceneIndex() const { return scenes_->ActiveIndex(); }

void Engine::LoadScene(int index) {
  if (!scenes_->Has(index)) {
    log_.Write(NotInListLine(index));
    return;
  }
  scenes_->Request(index);
  // Mid-frame the request waits for the end of Step, because building clears the graph the frame
  // is working on. During a load it waits for the loop in LoadSceneNow.
  if (!clock_->inFrame && !scenes_->loading) LoadSceneNow(scenes_->TakePending());
}

void Engine::LoadScene(const std::string& name) {
  const int index = SceneIndex(name);
  if (index < 0) {
    log_.Write("Scene '" + name + "' is not in the scene list; nothing loaded");
    return;
  }
  LoadScene(index);
}

// Builds the scene, then any scenes requested while it started. The result is that of the last
// build tried, so true can mean that a scene other than `index` is now active.
bool Engine::LoadSceneNow(int index, std::string* error) {
  if (!scenes_->Has(index)) {
    const std::string problem = NotInListLine(index);
    log_.Write(problem);
    if (error) *error = problem;
    return false;
  }
  bool ok = BuildScene(index, error);
  // Loads asked for while the scene was starting take effect now, in turn.
  int chained = 0;
  while (ok && scenes_->Pending()) {
    // Compared before it is raised: with a limit of 3, three chained scenes are built and the
    // fourth request breaks out, still pending for Step. Without a limit, two scenes that load
    // each other would never return.
    if (chained++ == engine::SceneList::kMaxChainedLoads) {
      log_.Write("Scene starts asked for " + std::to_string(engine::SceneList::kMaxChainedLoads) +
                 " more scenes in a row; the load of '" +
                 scenes_->At(scenes_->PendingIndex()).name +
                 "' waits for the end of the next frame");
      break;
    }
    ok = BuildScene(scenes_->TakePending(), error);
  }
  return ok;
}

// An explicit choice wins while it names a listed scene. Otherwise, with scene 4 active, the
// answer is 5, or -1 when the list has no 5.
int Engine::ExpectedNextScene() const {
  if (scenes_->Has(expectedNext_)) return expectedNext_;
  const int after = ActiveSceneIndex() + 1;
  return scenes_->Has(after) ? after : -1;
}

// Compiling comes before any change, so a file with problems leaves the running scene as it was.
bool Engine::BuildScene(int index, std::string* error) {
  const SceneEntry& entry = scenes_->At(index);
  std::vector<std::string> problems;
  const CompiledScene* compiled = content_->CompileScene(entry.file, &problems);
  if (!compiled) {
    for (auto& p : problems) log_.Write(p);
    if (error) {
      error->clear();
      for (auto& p : problems) *error += p + "\n";
    }
    return false;
  }
  // While this is set, LoadScene leaves requests pending, so one made by a creation or start step
  // does not begin a build inside this one.
  scenes_->loading = true;
  touch_->Forget();
  expectedNext_ = -1;
  graph_->Clear();
  // Taken before the creation steps run, so these values describe what the scene started from,
  // whatever random numbers the steps draw.
  sceneRandom_ = random_.State();
  sceneGameTime_ = GameTime();
  sceneFrame_ = clock_->frame;
  sceneFrames_.clear();
  scenes_->SetActive(index);
  // Creation steps for every shown object, then the start steps, each in
  // execution order and then scene order.
  graph_->BuildFrom(compiled->roots);
  scenes_->loading = false;
  return true;
}

std::vector<std::string> Engine::ValidateFile(const std::string& relativePath, bool isTemplate) {
  std::vector<std::string> problems;
  if (isTemplate)
    content_->CompileTemplateFile(relativePath, &problems);
  else
    content_->CompileScene(relativePath, &problems);
  return problems;
}

std::vector<Engine::MediaFile> Engine::ResolvedMedia() const {
  std::vector<MediaFile> files;
  for (const std::string& path : content_->ImagePaths())
    files.push_back({path, content_->FullPath(path), false});
  for (const std::string& path : content_->SoundPaths())
    files.push_back({path, content_->FullPath(path), true});
  return files;
}

// ---------------------------------------------------------------- frame

void Engine::Step(const FrameInput& input) {
  // The sounds of the step before last where nothing ever takes them.
  if (!soundsTaken_ && stepsSinceSoundsTaken_ > 0) sounds_.clear();
  // TakeSounds sets this back to 0. If nothing ever takes sounds, the first step sees 0 and keeps
  // them, and the next sees 1 and empties the list, which therefore cannot grow without end.
  ++stepsSinceSoundsTaken_;
  clock_->BeginFrame(input.dt);
  if (playRecords_ && sceneFrames_.size() < kMostKeptFrames)
    sceneFrames_.push_back(clock_->deltaTime);
  touch_->BeginFrame();
  for (const PointerEvent& e : input.pointer) touch_->Take(e, gestures_, *this);
  // Swapped out before running, so a call that queues another does not disturb this loop; the new
  // one waits for the next step.
  std::vector<std::function<void()>> calls;
  calls.swap(inputCalls_);
  for (const auto& call : calls)
    if (call) call();
  // Starts come before frame calls, so an object waiting to start does so before this frame's
  // calls. Routines resume after both.
  graph_->RunPendingStarts();
  graph_->RunFrameCalls();
  scheduler_->Resume(clock_->frame, clock_->gameTime);
  if (!endOfStep_.empty()) {
    std::vector<std::pair<const void*, std::function<void()>>> ending;
    ending.swap(endOfStep_);
    for (const auto& [key, call] : ending) call();
  }
  // Comes after the step's last calls, which may still hold pointers to objects destroyed earlier
  // in it.
  graph_->ReclaimDestroyed();
  clock_->EndFrame();
  // Counts the raw frame time, not the scaled one, so a game slowed or stopped by its time scale
  // still offers its writes.
  offerKeptWritesIn_ -= input.dt;
  if (offerKeptWritesIn_ <= 0) {
    offerKeptWritesIn_ = kOfferKeptWritesEverySeconds;
    store_->OfferKeptWrites();
  }
  if (scenes_->Pending()) LoadSceneNow(scenes_->TakePending());
}

void Engine::QueueInputCall(std::function<void()> call) { inputCalls_.push_back(std::move(call)); }
// Keeps one call per key. A later call replaces the earlier one but keeps its place: after A, B
// and A again, the new A runs first and then B.
void Engine::AtEndOfStep(const void* key, std::function<void()> call) {
  for (auto& [k, earlier] : endOfStep_)
    if (k == key) {
      earlier = std::move(call);
      return;
    }
  endOfStep_.emplace_back(key, std::move(call));
}
float Engine::DeltaTime() const { return clock_->deltaTime; }
double Engine::GameTime() const { return clock_->gameTime; }
float Engine::TimeScale() const { return clock_->timeScale; }
void Engine::SetTimeScale(float scale) { clock_->SetTimeScale(scale); }
std::uint64_t Engine::FrameCount() const { return clock_->frame; }
std::uint64_t Engine::FramesSinceSceneStart() const { return clock_->frame - sceneFrame_; }

// ---------------------------------------------------------------- scene graph

const std::vector<SceneObject*>& Engine::Roots() const { return graph_->Roots(); }
SceneObject* Engine::Find(const std::string& name) const { return graph_->Find(name); }
SceneObject* Engine::FindTagged(const std::string& tag) const { return graph_->FindTagged(tag); }
std::vector<SceneObject*> Engine::FindAllTagged(const std::string& tag) const {
  return graph_->FindAllTagged(tag);
}
SceneObject* Engine::FindByPath(const std::string& path) const { return graph_->FindByPath(path); }

SceneObject* Engine::MakeFromTemplate(const Template& t, Vec3 worldPosition, float rotation,
                                      SceneObject* parent) {
  return graph_->MakeFromTemplate(t, worldPosition, rotation, parent);
}
void Engine::Destroy(SceneObject* object) { graph_->Destroy(object); }
bool Engine::Renew(SceneObject* object) { return graph_->Renew(object); }
std::size_t Engine::LiveObjectCount() const { return graph_->LiveObjectCount(); }

// ---------------------------------------------------------------- input and view

bool Engine::PointerWentDown() const { return touch_->WentDown(); }
bool Engine::PointerHeld() const { return touch_->Held(); }
Vec2 Engine::PointerScreen() const { return touch_->Screen(); }

// The first shown object in walk order that has a Camera wins, since returning true ends the walk.
// Null when there is none.
Camera* Engine::ActiveCamera() const {
  Camera* cam = nullptr;
  graph_->WalkShown([&](SceneObject* o) {
    cam = o->GetBehaviour<Camera>();
    return cam != nullptr;
  });
  return cam;
}

// Without a camera, a screen 900 wide and 1600 high gives 0.01 units per pixel, so pixel (450, 0)
// becomes (0, 8): screen y runs down, world y runs up.
Vec3 Engine::ScreenToWorld(Vec2 screen) const {
  if (Camera* cam = ActiveCamera()) return cam->ScreenToWorld(screen);
  const float h = screenSize_.y > 0 ? screenSize_.y : 1;
  const float upp = 16.0f / h;  // no camera: 16 world units tall, centred on the origin
  return {(screen.x - screenSize_.x / 2) * upp, -(screen.y - screenSize_.y / 2) * upp, 0};
}

Vec2 Engine::WorldToScreen(Vec3 world) const {
  if (Camera* cam = ActiveCamera()) return cam->WorldToScreen(world);
  const float h = screenSize_.y > 0 ? screenSize_.y : 1;
  const float ppu = h / 16.0f;  // the inverse of ScreenToWorld without a camera
  return {screenSize_.x / 2 + world.x * ppu, screenSize_.y / 2 - world.y * ppu};
}

SceneObject* Engine::HitTest(Vec3 world) const { return TopTouchAreaAt(*graph_, world); }

// ---------------------------------------------------------------- audio

void Engine::SetAudioPaused(bool paused) {
  // Kept as well as queued, so that an audio output attached later can learn that sound is held.
  audioPaused_ = paused;
  SoundCommand c;
  c.kind = paused ? SoundCommand::Kind::Pause : SoundCommand::Kind::Resume;
  sounds_.push_back(c);
}

int Engine::PlaySound(const SoundAsset& sound, bool loop, float volume) {
  if (played_.size() < kMaxRecordedSounds) {
    played_.push_back(sound.path);
  } else if (!soundCapReported_) {
    // Said once: the list stops growing, the sounds go on playing.
    soundCapReported_ = true;
    log_.Write("Recorded " + std::to_string(kMaxRecordedSounds) +
               " sound starts; later ones play but are not recorded");
  }
  SoundCommand c;
  c.kind = SoundCommand::Kind::Play;
  c.voice = nextVoice_++;
  c.sound = &sound;
  c.loop = loop;
  c.volume = volume;
  sounds_.push_back(c);
  // Loops are remembered even after their Play command is taken, so a late listener can be told
  // what is still sounding.
  if (loop) loops_.push_back(c);
  return c.voice;
}

void Engine::StopVoice(int voice) {
  if (voice <= 0) return;
  std::erase_if(loops_, [voice](const SoundCommand& c) { return c.voice == voice; });
  // A voice started and stopped before anyone took it is never heard.
  for (auto it = sounds_.begin(); it != sounds_.end(); ++it) {
    if (it->kind == SoundCommand::Kind::Play && it->voice == voice) {
      sounds_.erase(it);
      return;
    }
  }
  // Reached when no Play for this voice is queued any more, so whoever took it has to be told to
  // stop.
  SoundCommand c;
  c.kind = SoundCommand::Kind::Stop;
  c.voice = voice;
  sounds_.push_back(c);
}

void Engine::TakeSounds(std::vector<SoundCommand>* out) {
  // The caller's old buffer becomes the new queue, and whatever it still held is thrown away by
  // the clear.
  out->swap(sounds_);
  sounds_.clear();
  stepsSinceSoundsTaken_ = 0;
  soundsTaken_ = true;
}

// ---------------------------------------------------------------- routines

RoutineHandle Engine::StartRoutine(Behaviour& owner, Routine routine, const char* name) {
  // A refused start returns an empty handle and drops the routine.
  SceneObject& o = owner.Object();
  // A hidden or destroyed object runs no routines.
  if (o.IsDestroyed() || !o.IsShown()) return {};
  return scheduler_->Launch(owner, std::move(routine), name, clock_->frame, clock_->gameTime);
}
void Engine::StopRoutine(RoutineHandle handle) { scheduler_->Stop(handle); }
void Engine::StopRoutine(Behaviour& owner, const std::string& name) {
  scheduler_->Stop(owner, name);
}
void Engine::StopAllRoutines(Behaviour& owner) { scheduler_->StopAll(owner); }
bool Engine::IsRoutineRunning(const Behaviour& owner, const std::string& name) const {
  return scheduler_->IsRunning(owner, name);
}

void Engine::DrawLayoutAids(LayoutAidDraw& draw) {
  graph_->WalkShown([&](SceneObject* o) {
    for (auto& b : o->Behaviours())
      if (b->IsCreated()) b->OnDrawLayoutAid(draw);
    // False keeps the walk going through the remaining shown objects.
    return false;
  });
}

}  // namespace engine
