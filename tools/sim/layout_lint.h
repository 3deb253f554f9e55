#pragma once

#include <string>
#include <vector>

#include "tools/sim/shown_frame.h"

namespace sim {

// What a finger and an eye need of a screen, in pixels.
struct LayoutRules {
  float smallestTarget = 44;  // each side of a touch area
  float smallestText = 11;    // letter height
  float boardShareOfPortrait = 0.92f;
  float smallestPortraitCell = 40;
  float smallestLandscapeCell = 36;
  float comfortablePortraitCell = 44;  // below it a warning
};

struct LayoutFinding {
  bool error = true;
  std::string path;  // the object at fault
  std::string what;
};

// Every fault of one frame: touch targets and texts too small, texts outside
// their box, over another text or a button, things cut by the screen's edge,
// boards too narrow or with too small cells. What lies under a cover (a shade
// over the whole screen) is not looked at: it is not what the player uses then.
std::vector<LayoutFinding> CheckLayout(const ShownFrame& frame, const LayoutRules& rules = {});

}  // namespace sim
