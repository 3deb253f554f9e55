#pragma once

// The engine: one scene at a time and its frames, time, input, sound, the
// services behaviours use and lookups. EngineConfig says how to make one;
// what a back end hands it each frame is engine/frame_input.h, what it hands
// back engine/frame_output.h (built by engine/frame_output_builder.h).

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/behaviour.h"
#include "engine/components.h"
#include "engine/frame_input.h"
#include "engine/haptics.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/math.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/routine.h"
#include "engine/scene_entry.h"
#include "engine/scene_object.h"
#include "engine/settings.h"
#include "engine/sound_command.h"
#include "engine/system_language.h"

namespace engine {

class ContentCache;
class PlayRecords;
class EngineAccess;
class PointerGestures;
class Registry;
class Scheduler;
class SceneGraph;
class SceneList;
class TouchDispatch;
struct Clock;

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

// The program's settings (engine/settings.h) and what only the engine's
// maker decides.
struct EngineConfig : Settings {
  EngineConfig() = default;
  explicit EngineConfig(Settings settings) : Settings(std::move(settings)) {}

  std::unique_ptr<KeyValueStore> store;  // default: kept in memory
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
  // The scene the player will most likely open from this one, as the scene
  // knows it (the map: the newest open level), so that a back end gets its
  // art ready; without a word from the scene, the one after it in the list.
  // Each scene load forgets the last scene's word.
  void ExpectNextScene(int index) { expectedNext_ = index; }
  int ExpectedNextScene() const;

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
  // Runs `call` at the end of the running step, once its routines have run
  // (at the end of the next step when none is running): for what must see
  // the whole step's work, as a finished play's outcome. A later call with
  // the same `key` takes the earlier one's place.
  void AtEndOfStep(const void* key, std::function<void()> call);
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
  // What the game makes of a finger's path (engine/pointer_gestures.h): the
  // frame's input stage hands every raw pointer event through them. None:
  // events reach the touch areas as they are. They must outlive the engine's
  // use of them.
  void SetPointerGestures(PointerGestures* gestures) { gestures_ = gestures; }
  PointerGestures* GetPointerGestures() const { return gestures_; }

  // ---- audio ----
  void SetHaptics(Haptics* haptics) { haptics_ = haptics; }
  Haptics* GetHaptics() const { return haptics_; }
  // Told of every completed press of a pressable button, before its calls
  // run (a call may load another scene): the game's click sound. One at a
  // time; an empty function stops it.
  void SetButtonClickListener(std::function<void(SceneObject& button)> listener) {
    buttonClickListener_ = std::move(listener);
  }
  void SetAudioPaused(bool paused);
  // Every sound started, in order; for tests and the headless tool.
  const std::vector<std::string>& PlayedSounds() const { return played_; }
  // A voice id for StopVoice. The sound leaves the engine in the frame
  // output (TakeSounds); a voice started and stopped before it is taken is
  // never heard.
  int PlaySound(const SoundAsset& sound, bool loop, float volume);
  void StopVoice(int voice);
  // Hands over the sounds started, stopped, held and let go since the last
  // call, in order. An engine nothing has ever taken sounds from drops them a
  // step later, so it keeps no backlog; once taken, sounds wait for the next
  // taker however many steps run before it (a replay stepping fast).
  void TakeSounds(std::vector<SoundCommand>* out);

  // ---- services ----
  Log& GetLog() { return log_; }
  KeyValueStore& Store() { return *store_; }
  // How often the store's kept writes are offered to it again while frames run.
  static constexpr double kOfferKeptWritesEverySeconds = 2.0;
  void SetStore(std::unique_ptr<KeyValueStore> store) { store_ = std::move(store); }
  Random& Rng() { return random_; }
  // The random source as the active scene began to be made, and the game
  // time then: what a replay of a play on it starts from.
  const std::array<std::uint64_t, 4>& RandomStateAtSceneStart() const { return sceneRandom_; }
  double GameTimeAtSceneStart() const { return sceneGameTime_; }
  // Steps begun since the active scene was made.
  std::uint64_t FramesSinceSceneStart() const;
  // While plays are kept (SetPlayRecords): every step's game seconds since
  // the active scene was made, as the screen stepped them. Everything timed
  // (a fall, a blink's wait, the moment a level is decided) lands on those
  // frames, so a replay steps them again. At most kMostKeptFrames; a scene
  // that runs longer keeps the first ones only.
  const std::vector<float>& FrameTimesSinceSceneStart() const { return sceneFrames_; }
  static constexpr std::size_t kMostKeptFrames = std::size_t{1} << 20;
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
  // Frame time left before the store is asked again to save what it keeps
  // in memory: progress kept while the file was locked must not wait for
  // the player's next write.
  double offerKeptWritesIn_ = 0;
  Random random_;
  std::array<std::uint64_t, 4> sceneRandom_{};
  double sceneGameTime_ = 0;
  std::uint64_t sceneFrame_ = 0;
  std::vector<std::pair<const void*, std::function<void()>>> endOfStep_;
  std::vector<float> sceneFrames_;
  PlayRecords* playRecords_ = nullptr;
  SystemLanguage language_;
  bool drawn_;
  Vec2 screenSize_;
  std::vector<SoundCommand> sounds_;  // not taken yet
  std::vector<SoundCommand> loops_;   // looping voices not stopped
  int stepsSinceSoundsTaken_ = 0;
  bool soundsTaken_ = false;  // something plays this engine's sounds
  int nextVoice_ = 1;
  Haptics* haptics_ = nullptr;
  std::function<void(SceneObject&)> buttonClickListener_;
  PointerGestures* gestures_ = nullptr;
  int expectedNext_ = -1;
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
