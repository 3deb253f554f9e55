#pragma once

#include "engine/behaviour.h"
#include "engine/components.h"
#include "engine/handle.h"

namespace engine {
class Registry;
}

namespace Match3 {

// The world button that pauses a level: time and all sound stop and the
// pause table opens. When its level starts it undoes any pause left over from
// the scene before and brings back the level's sound if sound is on.
class Pouse : public engine::Behaviour {
public:
  bool pouse = false;

private:
  engine::Ref<engine::SceneObject> audioClick;
  engine::Ref<engine::Sound> audioCl;

public:
  engine::Ref<engine::SceneObject> stopMenu;
  engine::Ref<engine::SceneObject> backgroundSoundObj;

  void OnSceneReady() override;
  void OnPointerUp() override;

private:
  friend void RegisterMenuTypes(engine::Registry&);
};

}  // namespace Match3
