#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/components.h"
#include "engine/handle.h"
#include "engine/routine.h"

namespace engine {
class Registry;
}

namespace Match3 {

// Makes a character part (an eye) blink at random intervals, together with a
// second part. The blink clip's end event calls EyeCloseEnd, which rests the
// eye and starts the next wait.
class EyeCloseAnim : public engine::Behaviour {
private:
  engine::Ref<engine::Animator> animator1;
  engine::Ref<engine::Animator> animator2;

public:
  engine::Ref<engine::SceneObject> animator2obj;

private:
  std::string currentAnimation1;
  std::string currentAnimation2;

public:
  float timeDelay1 = 3;   // shortest wait before a blink, seconds
  float timeDelay2 = 10;  // longest wait before a blink, seconds

private:
  float timeDelay = 0;

public:
  bool forOne = true;  // blinking is on

  void OnShow() override;
  void EyeCloseEnd();

  float TimeDelay() const { return timeDelay; }

private:
  void Rest();
  void StartBlinkWait();
  engine::Routine BlinkWait();
  void changeAnimation1(const std::string& name);
  void changeAnimation2(const std::string& name);
};

}  // namespace Match3
