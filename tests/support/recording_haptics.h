#pragma once

#include <vector>

#include "engine/engine.h"

namespace testsupport {

// Every buzz the game asks for, in milliseconds, in order.
class RecordingHaptics final : public engine::Haptics {
public:
  void Buzz(int milliseconds) override { buzzes.push_back(milliseconds); }
  std::vector<int> buzzes;
};

}  // namespace testsupport
