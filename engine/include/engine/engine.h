#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/behaviour.h"
#include "engine/components.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/math.h"
#include "engine/random.h"
#include "engine/registry.h"
#include "engine/resources.h"
#include "engine/routine.h"
#include "engine/scene_entry.h"
#include "engine/scene_object.h"
#include "engine/system_language.h"

namespace engine {

class ContentCache;
class PlayRecords;
class EngineAccess;
class Scheduler;
class SceneGraph;
class SceneList;
class TouchDispatch;
struct Clock;

// One frame's worth of input from a back end.
struct PointerEvent {
  enum class Kind { Down, Move, Up };
  Kind kind = Kind::Down;
  Vec2 screen;  // pixels, origin top-left
};

struct FrameInput {
  float dt = 1.0f / 60.0f;  // real seconds since the previous frame
  std::vector<PointerEvent> pointer;
};

// What a back end plays sounds through. Absent: the game runs silent.
class AudioOut {
public:
  virtual ~AudioOut() = default;
  // Returns a voice id, or -1 when nothing plays.
  virtual int Play(const SoundAsset& sound, bool loop, float volume) = 0;
  virtual void Stop(int voice) = 0;
  virtual void SetPaused(bool paused) = 0;
};

// A short buzz of the device, where it has one (a phone's vibration motor).
// Absent: nothing is felt.
class Haptics {
public:
  virtual ~Haptics() = default;
  virtual void Buzz(int milliseconds) = 0;
};

// The wire boxes that layout aids draw, for the level designer to see.
class LayoutAidDraw {
public:
  struct Box {
    Vec3 center, size;
    Color color;
  };
  Color color{1, 1, 1, 1};
  void WireBox(Vec3 center, Vec3 size) { boxes.push_back({center, size, color}); }
  std::vector<Box> boxes;
};

struct EngineConfig {
  std::string contentDir = "content";
  // Looked in, in order, for files the content folder lacks: a test's own
  // content folder holds its scenes and borrows the game's templates.
  std::vector<std::string> extraContentDirs;
  std::unique_ptr<KeyValueStore> store;  // default: kept in memory
  std::uint64_t seed = 1;
  Vec2 screenSize{540, 960};
  SystemLanguage language = SystemLanguage::Other;
  bool echoLog = true;
  bool keepLog = true;
  // Whether anything draws the frames. A headless simulation that only counts
  // outcomes turns it off, and the game then makes none of the objects that
  // are only there to be seen (particle bursts, floating points), which no
  // rule reads.
  bool drawn = true;
  // The behaviour types scenes may name, finalised. Default: the game's own
  // registry, finalised on first use. Engines on several threads may share
  // one; they only read it.
  const Registry* types = nullptr;
};

// The scene engine: one scene at a time, its objects and behaviours, timed
// routines, game time, input, and the services behaviours use. Single
// threaded; several engines may run side by side on different threads.
//
// A frame (Step) runs, in order:
//   1. time: the frame's duration scaled by the time scale becomes DeltaTime
//   2. input: pointer events reach touch areas (down, enter, up), then the
//      calls a tool queued as input (QueueInputCall)
//   3. start steps of objects made or shown since the last frame
//   4. frame calls (OnFrame), in execution order then scene order
//   5. timed routines whose wait is over resume
//   6. destroyed objects are reclaimed
//   7. a scene load requested during the frame takes effect
class Engine {
public:
  // At most this many sound starts are kept in PlayedSounds; the sounds
  // after it still play.
  static constexpr std::size_t kMaxRecordedSounds = 10000;

  explicit Engine(EngineConfig config);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // ---- content and scenes ----
  const std::string& ContentDir() const { return contentDir_; }
  const std::vector<std::string>& ExtraContentDirs() const { return extraContentDirs_; }
  // Reads "scenes.json" of the content folder. On failure returns false and
  // sets error; the list stays empty.
  bool LoadSceneList(std::string* error = nullptr);
  const std::vector<SceneEntry>& SceneList() const;
  int SceneCount() const;
  // The file of scene i, "" when out of range.
  std::string SceneFile(int index) const;
  int SceneIndex(const std::string& name) const;  // -1 when absent

  // Requests take effect at the end of the current frame (or at once when no
  // frame is running). A name missing from the list writes a diagnostic line
  // and loads nothing.
  void LoadScene(int index);
  void LoadScene(const std::string& name);
  // Loads at once; false (with the loader's errors in *error and on the log)
  // leaves the current scene as it was.
  bool LoadSceneNow(int index, std::string* error = nullptr);
  const std::string& ActiveSceneName() const;
  int ActiveSceneIndex() const;
  bool SceneLoadPending() const;

  // Compiles a scene file or template without loading it; returns every
  // problem found (empty when fine).
  std::vector<std::string> ValidateFile(const std::string& relativePath, bool isTemplate);
  // A picture or sound file the loader has resolved: its content path and the
  // file on disk behind it (the content folder's own, or an extra folder's).
  struct MediaFile {
    std::string path;
    std::string onDisk;
    bool sound = false;
  };
  // Every picture and sound the files compiled so far name, each once, in
  // path order: what the headless tool reads to check their contents.
  std::vector<MediaFile> ResolvedMedia() const;
  const Registry& Types() const { return *types_; }

  // ---- frames and time ----
  void Step(const FrameInput& input);
  void Step(float dt) { Step(FrameInput{dt, {}}); }
  // A call a tool makes as if it were input (the simulator's scene-bound
  // calls): it runs in the next frame right after the pointer events, so a
  // scene load it asks for waits for the end of that frame like the game's own.
  void QueueInputCall(std::function<void()> call);
  float DeltaTime() const;
  double GameTime() const;
  float TimeScale() const;
  void SetTimeScale(float scale);
  std::uint64_t FrameCount() const;

  // ---- input and view ----
  bool PointerWentDown() const;
  bool PointerHeld() const;
  Vec2 PointerScreen() const;
  Vec2 ScreenSize() const { return screenSize_; }
  void SetScreenSize(Vec2 size) { screenSize_ = size; }
  // The first active camera of the scene, or null.
  Camera* ActiveCamera() const;
  Vec3 ScreenToWorld(Vec2 screen) const;
  Vec2 WorldToScreen(Vec3 world) const;
  // The topmost active object whose touch area holds the world point.
  SceneObject* HitTest(Vec3 world) const;

  // ---- audio ----
  void SetAudioOut(AudioOut* out) { audio_ = out; }
  AudioOut* GetAudioOut() const { return audio_; }
  void SetHaptics(Haptics* haptics) { haptics_ = haptics; }
  Haptics* GetHaptics() const { return haptics_; }
  // Told of every completed press of a pressable button, before its calls
  // run (a call may load another scene): the game's click sound. One at a
  // time; an empty function stops it.
  void SetButtonClickListener(std::function<void(SceneObject& button)> listener) {
    buttonClickListener_ = std::move(listener);
  }
  void TellButtonClicked(SceneObject& button) {
    if (buttonClickListener_) buttonClickListener_(button);
  }
  void SetAudioPaused(bool paused);
  bool AudioPaused() const { return audioPaused_; }
  // Every sound started, in order; for tests and the headless tool.
  const std::vector<std::string>& PlayedSounds() const { return played_; }
  int PlaySound(const SoundAsset& sound, bool loop, float volume);
  void StopVoice(int voice);

  // ---- services ----
  Log& GetLog() { return log_; }
  KeyValueStore& Store() { return *store_; }
  void SetStore(std::unique_ptr<KeyValueStore> store) { store_ = std::move(store); }
  Random& Rng() { return random_; }
  // The random source as the active scene began to be made, and the game
  // time then: what a replay of a play on it starts from.
  const std::array<std::uint64_t, 4>& RandomStateAtSceneStart() const { return sceneRandom_; }
  double GameTimeAtSceneStart() const { return sceneGameTime_; }
  // Where finished plays go; null (the default): they are not kept.
  void SetPlayRecords(PlayRecords* records) { playRecords_ = records; }
  PlayRecords* GetPlayRecords() const { return playRecords_; }
  SystemLanguage Language() const { return language_; }
  // False when nothing draws the frames (EngineConfig::drawn): objects that
  // are only seen need not be made.
  bool Drawn() const { return drawn_; }

  // ---- scene graph ----
  const std::vector<SceneObject*>& Roots() const;
  // Active objects only, in scene order.
  SceneObject* Find(const std::string& name) const;
  SceneObject* FindTagged(const std::string& tag) const;
  std::vector<SceneObject*> FindAllTagged(const std::string& tag) const;
  // Any object, hidden ones included, by path "Root/Child/Grandchild".
  SceneObject* FindByPath(const std::string& path) const;
  SceneObject* MakeFromTemplate(const Template& t, Vec3 worldPosition, float rotation,
                                SceneObject* parent = nullptr);
  // An empty object made by code, active, at the end of the scene order.
  SceneObject* CreateObject(const std::string& name, SceneObject* parent = nullptr);
  void Destroy(SceneObject* object);
  // Makes a shown object without children or frame calls a new one in place
  // of the old, its behaviours and fields kept: what referred to it reads
  // null, its routines stop and it comes last among its parent's children, as
  // a copy made now would. Cheaper than destroying it and copying its
  // template again; false (nothing done) for any other object.
  bool Renew(SceneObject* object);
  std::size_t LiveObjectCount() const;

  // ---- routines ----
  RoutineHandle StartRoutine(Behaviour& owner, Routine routine, const char* name);
  void StopRoutine(RoutineHandle handle);
  void StopRoutine(Behaviour& owner, const std::string& name);
  void StopAllRoutines(Behaviour& owner);
  std::size_t RoutineCount() const;
  // Whether a routine of that name started by `owner` is still going.
  bool IsRoutineRunning(const Behaviour& owner, const std::string& name) const;

  // ---- layout aids ----
  void DrawLayoutAids(LayoutAidDraw& draw);

private:
  friend class EngineAccess;  // the loader, the copier and the frame builder
  bool BuildScene(int index, std::string* error);

  std::string contentDir_;
  std::vector<std::string> extraContentDirs_;
  const Registry* types_;
  // The log outlives the store: a store closing writes its last lines to it.
  Log log_;
  std::unique_ptr<KeyValueStore> store_;
  Random random_;
  std::array<std::uint64_t, 4> sceneRandom_{};
  double sceneGameTime_ = 0;
  PlayRecords* playRecords_ = nullptr;
  SystemLanguage language_;
  bool drawn_;
  Vec2 screenSize_;
  AudioOut* audio_ = nullptr;
  Haptics* haptics_ = nullptr;
  std::function<void(SceneObject&)> buttonClickListener_;
  bool audioPaused_ = false;
  std::vector<std::string> played_;
  bool soundCapReported_ = false;
  std::vector<std::function<void()>> inputCalls_;

  std::unique_ptr<Clock> clock_;
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<engine::SceneList> scenes_;
  std::unique_ptr<SceneGraph> graph_;
  std::unique_ptr<TouchDispatch> touch_;
  std::unique_ptr<ContentCache> content_;
};

}  // namespace engine
