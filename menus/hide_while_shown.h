#pragma once

#include <string>
#include <vector>

#include "engine/behaviour.h"

namespace Match3 {

// On a card that ends play (the results): while it is shown, the scene's
// objects named in `names` step aside (the pause button, which would still
// take a touch, the hedgehog's tips and tutorial bubble, which no longer
// apply). Names the scene does not hold are passed over.
class HideWhileShown : public engine::Behaviour {
public:
  std::vector<std::string> names;

  void OnShow() override;
};

}  // namespace Match3
