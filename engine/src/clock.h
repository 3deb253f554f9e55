#pragma once

#include <cstdint>

namespace engine {

// Game time: each frame's real duration scaled by the time scale.
struct Clock {
  float deltaTime = 0;  // the running frame's duration in game time
  double gameTime = 0;
  float timeScale = 1;
  std::uint64_t frame = 0;
  bool inFrame = false;

  void BeginFrame(float realSeconds) {
    inFrame = true;
    ++frame;
    deltaTime = (realSeconds < 0 ? 0 : realSeconds) * timeScale;
    gameTime += deltaTime;
  }
  void EndFrame() { inFrame = false; }
  void SetTimeScale(float scale) { timeScale = scale < 0 ? 0 : scale; }
};

}  // namespace engine
