#pragma once

#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"

namespace Match3 {

// On a floating score: its look by the size of the clear, so a rainbow's
// sweep reads apart from a line of three. The first tier whose `fromPoints`
// the points reach, counted from the last, colours the label named "points"
// and grows the whole float.
class PointsLook : public engine::Behaviour {
public:
  struct Tier {
    int fromPoints = 0;
    engine::Color color;
    float scale = 1;
  };
  std::vector<Tier> tiers;

  void ShowPoints(int points);
};

}  // namespace Match3
