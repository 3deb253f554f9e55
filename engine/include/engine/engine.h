#pragma once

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
#include "engine/scene_object.h"
#include "engine/system_language.h"

namespace engine {

class ContentCache;
class Scheduler;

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

struct SceneEntry {
  std::string name;
  std::string file;  // relative to the content folder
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
  const std::vector<SceneEntry>& SceneList() const { return scenes_; }
  int SceneCount() const { return static_cast<int>(scenes_.size()); }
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
  const std::string& ActiveSceneName() const { return activeName_; }
  int ActiveSceneIndex() const { return activeIndex_; }
  bool SceneLoadPending() const { return pendingScene_ >= 0; }

  // Compiles a scene file or template without loading it; returns every
  // problem found (empty when fine).
  std::vector<std::string> ValidateFile(const std::string& relativePath, bool isTemplate);
  ContentCache& Content() { return *content_; }

  // ---- frames and time ----
  void Step(const FrameInput& input);
  void Step(float dt) { Step(FrameInput{dt, {}}); }
  // A call a tool makes as if it were input (the simulator's scene-bound
  // calls): it runs in the next frame right after the pointer events, so a
  // scene load it asks for waits for the end of that frame like the game's own.
  void QueueInputCall(std::function<void()> call) { inputCalls_.push_back(std::move(call)); }
  float DeltaTime() const { return deltaTime_; }
  double GameTime() const { return gameTime_; }
  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  std::uint64_t FrameCount() const { return frame_; }
  bool InFrame() const { return inFrame_; }

  // ---- input and view ----
  bool PointerWentDown() const { return pointerWentDown_; }
  bool PointerHeld() const { return pointerHeld_; }
  Vec2 PointerScreen() const { return pointerScreen_; }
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
  SystemLanguage Language() const { return language_; }
  void SetLanguage(SystemLanguage l) { language_ = l; }

  // ---- scene graph ----
  const std::vector<SceneObject*>& Roots() const { return roots_; }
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
  std::size_t LiveObjectCount() const { return liveObjects_; }

  // ---- routines ----
  RoutineHandle StartRoutine(Behaviour& owner, Routine routine, const char* name);
  void StopRoutine(RoutineHandle handle);
  void StopRoutine(Behaviour& owner, const std::string& name);
  void StopAllRoutines(Behaviour& owner);
  void StopRoutinesOfObject(SceneObject& object);
  std::size_t RoutineCount() const;
  // Whether a routine of that name started by `owner` is still going.
  bool IsRoutineRunning(const Behaviour& owner, const std::string& name) const;

  // ---- layout aids ----
  void DrawLayoutAids(LayoutAidDraw& draw);

  // ---- used by SceneObject and the loader ----
  void OnActivated(SceneObject& root);    // object became active in hierarchy
  void OnDeactivated(SceneObject& root);  // object stopped being active
  // Creation (first time), enable, queued start and frame calls.
  void ActivateBehaviour(Behaviour& b);
  SceneObject* NewObject(bool prototype);
  SceneObject* CloneTree(const SceneObject& prototype, SceneObject* parent, bool asPrototype);
  // Copies several top-level trees at once (a whole scene), so references from
  // one tree into another point at the copies too.
  std::vector<SceneObject*> CloneForest(const std::vector<SceneObject*>& prototypes);
  void DeletePrototypeTree(SceneObject* root);
  void AttachRoot(SceneObject* object);
  void DetachFromScene(SceneObject* object);
  // How many objects of the scene bear each tag, so a search for a tag that
  // nobody bears (the hint markers, most of the time) costs nothing.
  void CountTag(const std::string& tag, int delta);
  void AdoptClone(SceneObject* object, SceneObject* parent, bool activeFlag);
  void AdoptBehaviourClone(SceneObject* object, std::unique_ptr<Behaviour> b, const TypeInfo* info);
  // The object the pointer is over, for buttons that need release-over.
  SceneObject* HoverTarget() const;

private:
  void DispatchPointer(const PointerEvent& e);
  void RunPendingStarts();
  void RunFrameCalls();
  void ReclaimDestroyed();
  void UnloadScene();
  bool BuildScene(int index, std::string* error);
  void AddFrameCaller(Behaviour* b);

  std::string contentDir_;
  std::vector<std::string> extraContentDirs_;
  std::unique_ptr<KeyValueStore> store_;
  Log log_;
  Random random_;
  SystemLanguage language_;
  std::unique_ptr<ContentCache> content_;
  std::unique_ptr<Scheduler> scheduler_;
  AudioOut* audio_ = nullptr;
  Haptics* haptics_ = nullptr;
  std::vector<std::string> played_;

  std::vector<SceneEntry> scenes_;
  std::string activeName_;
  int activeIndex_ = -1;
  int pendingScene_ = -1;
  bool loading_ = false;

  std::vector<SceneObject*> roots_;
  std::vector<SceneObject*> destroyed_;
  std::vector<Behaviour*> pendingStarts_;
  std::vector<Behaviour*> frameCallers_;
  bool frameCallersDirty_ = false;
  std::size_t liveObjects_ = 0;
  std::unordered_map<std::string, int> tagCounts_;
  RemapContext cloneRemap_;
  std::vector<SceneObject*> cloneMade_;
  std::uint64_t nextSequence_ = 1;

  float deltaTime_ = 0;
  double gameTime_ = 0;
  float timeScale_ = 1;
  std::uint64_t frame_ = 0;
  bool inFrame_ = false;
  bool audioPaused_ = false;

  Vec2 screenSize_;
  bool pointerWentDown_ = false;
  bool pointerHeld_ = false;
  Vec2 pointerScreen_;
  std::vector<std::function<void()>> inputCalls_;
  Ref<SceneObject> pressTarget_;
  Ref<SceneObject> hoverTarget_;
};

}  // namespace engine
