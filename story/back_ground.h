#pragma once

#include "engine/behaviour.h"

namespace Match3 {

// Prepares a background for the screen: measures it and resets the scale.
// The height-to-width ratio is kept for a fitting that is not applied yet.
class BackGround : public engine::Behaviour {
public:
  float SizeCoefficientX = 0;
  float SizeCoefficientY = 0;
  float ScreenSizeX = 0;
  float ScreenSizeY = 0;

  void OnSceneReady() override;
};

}  // namespace Match3
