#pragma once

#include "engine/behaviour.h"

namespace Match3 {

// Lets an animation's event or a button hide the object it sits on.
class OffScrypt : public engine::Behaviour {
public:
  void off();
};

}  // namespace Match3
