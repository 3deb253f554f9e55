#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/components.h"
#include "engine/handle.h"
#include "engine/resources.h"

// A world button: an object that reacts when the player lifts a finger that
// pressed it, by its own name (back to the map, restart, next level, the
// about panel, resume, the sound and music switches). Every release clicks
// while sound is on. Pressable buttons may call the same actions.
//
// In the global namespace on purpose: the panel buttons of Match3 share the
// name and are a different class.
class Buttons : public engine::Behaviour {
public:
  engine::Image buttonPeace;
  engine::Image buttonTap;
  engine::Ref<engine::SceneObject> backgroundMusicEmpty;
  engine::Ref<engine::SceneObject> table;
  engine::Ref<engine::TextLabel> textControlInfo;
  engine::Ref<engine::SceneObject> clickObj;
  engine::Ref<engine::Sound> clickSource;
  engine::Ref<engine::SceneObject> backgroundSoundObj;

  void OnSceneReady() override;
  void OnPointerUp() override;

  // Operations for pressable buttons.
  void DawnloadLevel1();
  void sound();
  void Skins() {}
  void Menu();
  void Restart();
  void NextLevel();
  void Continue();

private:
  void ActOnName(const std::string& name);
  void ToggleSoundSwitch(bool alsoSoundObject);
  void SetLabel(const char* text);
};
