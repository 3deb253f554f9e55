#pragma once

namespace engine {
class Behaviour;
class SceneObject;
}  // namespace engine

namespace Match3 {

// Plays the button click, when sound is switched on, from the audio source
// on the scene object named "Click". The object is looked up at each click,
// so a scene that hides or replaces it is heard at once. A scene without it
// stays silent and says so in the log.
void PlayClickIfSoundOn(const engine::Behaviour& from);

// Shows or hides an optional scene object; an unset one is left alone.
void SetShown(engine::SceneObject* object, bool shown);

}  // namespace Match3
