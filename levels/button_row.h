#pragma once

#include "engine/behaviour.h"

namespace Match3 {

// Keeps the shown buttons among its children in one row centred on the
// object, `gap` apart, each as wide as its touch area: a card with a button
// hidden still has its buttons in the middle.
class ButtonRow : public engine::Behaviour {
public:
  float gap = 0.3f;

  void OnSceneReady() override;
  void OnFrame() override;
};

}  // namespace Match3
