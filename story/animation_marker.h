#pragma once

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/routine.h"

namespace Match3 {

enum class AxisType { X = 0, Y = 1, Z = 2 };

// Sits on a marker and runs two timed steps that hand over to each other.
// The marker's look and motion come from its template's animation.
class AnimationMarker : public engine::Behaviour {
private:
  float privateInt = 0.05f;  // doubled by each timed step

public:
  float timeCoruteneBlinkSlow = 0.09f;

private:
  engine::Vec3 currentPos{};
  engine::Vec3 TargetPos{};

public:
  float step = 0;   // distance along setAxis
  float speed = 0;  // seconds per timed step
  AxisType setAxis = AxisType::X;

  void OnSceneReady() override;

  float PrivateInt() const { return privateInt; }
  engine::Vec3 CurrentPos() const { return currentPos; }
  engine::Vec3 Target() const { return TargetPos; }

private:
  engine::Routine FirstStep();
  engine::Routine SecondStep();
};

}  // namespace Match3
