#pragma once

#include "engine/behaviour.h"
#include "engine/components.h"
#include "engine/handle.h"

namespace Match3 {

class Level;

// Marks the end of a level coming near: when the last `movesLeftAt` moves
// or the last `secondsLeftAt` seconds begin, the level card's counter turns
// `lowColor` and pulses, and a soft chime is heard, once each. A level that
// starts with no more moves than that is marked after its first move. The
// counter is the display's moves-or-time number.
class LowWarning : public engine::Behaviour {
public:
  int movesLeftAt = 5;
  float secondsLeftAt = 10;
  engine::Color lowColor{0.92f, 0.22f, 0.16f, 1};
  float pulseSeconds = 1.2f;
  float pulseGrowth = 0.22f;  // the counter's largest size, as a share more than its own

  void OnFrame() override;
  bool Warned() const { return warned_; }

private:
  Level* TheLevel();
  void Warn(engine::TextLabel& counter);
  void Pulse(engine::TextLabel& counter);

  engine::Ref<Level> level_;
  bool warned_ = false;
  float pulsedFor_ = -1;  // below 0: not pulsing
  engine::Vec3 restScale_{1, 1, 1};
};

}  // namespace Match3
