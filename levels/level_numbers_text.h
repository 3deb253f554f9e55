#pragma once

#include <cstdint>
#include <string>

#include "engine/behaviour.h"

namespace Match3 {

// Beside a text label whose designer texts name the level's numbers by slots
// ("Reach {target} points in {moves|move|moves}!", see FillLevelNumbers):
// whenever the label is given such a text (at start, or in another language
// when the player picks one), the slots are filled from the level's own data,
// so tuning a level can never leave a text behind it.
class LevelNumbersText : public engine::Behaviour {
public:
  void OnSceneReady() override;
  void OnFrame() override;

private:
  static constexpr std::uint64_t kNeverSeen = ~std::uint64_t{0};
  std::uint64_t labelChanges_ = kNeverSeen;
  std::string written_;
  bool told_ = false;  // a slot without a number was named on the log
};

}  // namespace Match3
