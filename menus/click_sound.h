#pragma once

#include <cstdint>

#include "engine/behaviour.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace Match3 {

// Plays the button click, when sound is switched on, from the audio source
// on the scene object named "Click". The object is looked up at each click,
// so a scene that hides or replaces it is heard at once. A scene without it
// stays silent and says so in the log.
void PlayClickIfSoundOn(const engine::Behaviour& from);

// On the scene object named "ButtonClick", beside its audio source: every
// pressable button of the scene clicks when it is pressed (level buttons,
// the pause and results buttons, a dialog's bubble), so no button needs the
// sound bound to it by hand. A press that also asks for the "Click" object's
// sound is heard once.
class ButtonClickSound : public engine::Behaviour {
public:
  static constexpr const char* kObjectName = "ButtonClick";
  void OnCreate() override;
  bool PlayedThisFrame() const;
  // Plays the click unless it was played in this frame already.
  void PlayOncePerFrame();

private:
  std::uint64_t lastFrame_ = 0;  // frame number + 1 of the last click
};

// Shows or hides an optional scene object; an unset one is left alone.
void SetShown(engine::SceneObject* object, bool shown);

}  // namespace Match3
