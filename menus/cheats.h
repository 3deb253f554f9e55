#pragma once

#include <string>

#include "engine/behaviour.h"

namespace Match3 {

class MenuController;

// One button of the developer panel laid over a level button: load the
// level or its tutorial whatever the saved progress says, lock or unlock the
// level, or reload the map. It learns its level from the panel copy it sits
// in, which bears the level button's name.
class Cheats : public engine::Behaviour {
private:
  std::string nameLevel;

public:
  void OnSceneReady() override;

  void loadLevel();
  void treaningLevelLoad();
  void levelLock();
  void levelUnlock();
  void reloadMenu();

  const std::string& NameLevel() const { return nameLevel; }

private:
  bool IsSceneInBuild(const std::string& name) const;
  // The map's own level button of this level, never a panel copy of the
  // same name: it is looked up among the level buttons of the map
  // controller that made the panel.
  engine::SceneObject* FindLevelButton() const;
  void SetLevelUsable(bool usable);
};

}  // namespace Match3
