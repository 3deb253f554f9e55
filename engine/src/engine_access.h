#pragma once

#include "engine/engine.h"
#include "engine/src/scene_graph.h"
#include "engine/src/scene_list.h"
#include "engine/src/scheduler.h"
#include "engine/src/touch_dispatch.h"

namespace engine {

class ContentCache;

// The engine's inner parts, for the engine's own files only (the loader, the
// copier, the components and the frame builder); nothing outside engine/
// includes this.
class EngineAccess {
public:
  static SceneGraph& Graph(Engine& e) { return *e.graph_; }
  static const SceneGraph& Graph(const Engine& e) { return *e.graph_; }
  static ContentCache& Content(Engine& e) { return *e.content_; }
  static const Scheduler& Routines(const Engine& e) { return *e.scheduler_; }
  static const SceneList& Scenes(const Engine& e) { return *e.scenes_; }
  // The object the pointer is over, for buttons that need release-over.
  static SceneObject* HoverTarget(const Engine& e) { return e.touch_->HoverTarget(); }
  // Tells the game's listener of a completed press of a pressable button.
  static void TellButtonClicked(Engine& e, SceneObject& button) {
    if (e.buttonClickListener_) e.buttonClickListener_(button);
  }
  // Whether the game holds all sound (the pause panel).
  static bool AudioPaused(const Engine& e) { return e.audioPaused_; }
  // A Play for every looping voice started and not stopped: what a frame
  // output that comes late (after a script played headless) starts with.
  static void SoundingLoops(const Engine& e, std::vector<SoundCommand>* out) {
    out->insert(out->end(), e.loops_.begin(), e.loops_.end());
  }
};

}  // namespace engine
