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
};

}  // namespace engine
