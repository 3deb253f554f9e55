#pragma once

#include <span>

#include "engine/scene_object.h"

namespace sim {

// Visits every object below `list`, hidden ones too, in scene order, until
// `visit` returns true.
template <class Visit>
bool VisitAll(std::span<engine::SceneObject* const> list, Visit&& visit) {
  for (engine::SceneObject* o : list) {
    if (visit(o)) return true;
    if (VisitAll(o->Children(), visit)) return true;
  }
  return false;
}

}  // namespace sim
