#pragma once

#include "engine/behaviour.h"
#include "engine/math.h"

namespace Match3 {

// The map's title on a view wider than the map (a phone on its side, a
// tablet): it stands in the margin left of the map, `belowTop` under the
// view's top, and stays in sight while the map scrolls. Where the margin is
// too narrow for it (a phone upright) it stays at its place on the map.
class MarginTitle : public engine::Behaviour {
public:
  // The map's width, centred on x = 0, in world units.
  float mapWidth = 9;
  float belowTop = 3;
  // Room kept on each side of the title in the margin.
  float padding = 0.3f;

  void OnSceneReady() override;
  void OnFrame() override;

private:
  engine::Vec3 home_;
  bool homeKept_ = false;
};

}  // namespace Match3
