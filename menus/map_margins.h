#pragma once

#include <vector>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace Match3 {

// The level map on a view wider than the map (a phone on its side, a
// tablet). The `sides` (the meadow beside the map) are shown only there, so
// an upright phone never spends time or memory on pictures it cannot see;
// the `title` stands in the margin left of the map, `belowTop` under the
// view's top, and stays in sight while the map scrolls. Where the margin is
// too narrow for the title it stays at its place on the map.
class MapMargins : public engine::Behaviour {
public:
  engine::Ref<engine::SceneObject> title;
  std::vector<engine::Ref<engine::SceneObject>> sides;
  // The map's width, centred on x = 0, in world units.
  float mapWidth = 9;
  float belowTop = 3;
  // Room kept on each side of the title in the margin.
  float padding = 0.3f;

  void OnSceneReady() override;
  void OnFrame() override;

private:
  engine::Vec3 titleHome_;
  bool homeKept_ = false;
};

}  // namespace Match3
