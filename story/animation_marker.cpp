/*
 * Notes the marker's position when the scene is ready and, for the X axis alone, lowers the
 * target's x by step. It then starts a timed routine that waits speed seconds before doubling
 * privateInt.
 */
#include "story/animation_marker.h"

#include "engine/scene_object.h"

namespace Match3 {

namespace {
constexpr float kStartFactor = 0.05f;
}

void AnimationMarker::OnSceneReady() {
  currentPos = Object().Position();
  if (setAxis == AxisType::X) TargetPos.x = TargetPos.x - step;
  StartRoutine(FirstStep(), "FirstStep");
}

engine::Routine AnimationMarker::FirstStep() {
  co_await engine::Seconds{speed};
  privateInt *= 2;
  if (privateInt >= 1) {
    privateInt = kStartFactor;
    StartRoutine(SecondStep(), "SecondStep");
  }
}

engine::Routine AnimationMarker::SecondStep() {
  co_await engine::Seconds{speed};
  privateInt *= 2;
  if (privateInt < 1) {
    StartRoutine(SecondStep(), "SecondStep");
  } else {
    privateInt = kStartFactor;
    StartRoutine(FirstStep(), "FirstStep");
  }
}

}  // namespace Match3
