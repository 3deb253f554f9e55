#pragma once

#include <string>

#include "engine/behaviour.h"

namespace engine {
class Registry;
}

namespace Match3 {

// The completion marker: when its object first becomes active it records
// that the current level's tutorial was played and opens the next level.
// It acts on creation, so a marker shown in the middle of a step has written
// its keys before that step goes on (a dialog may show it and load a scene).
class PlayerPrefsDone : public engine::Behaviour {
public:
  bool prefsTreaning = false;
  bool prefsLevelDone = false;
  bool LevelTest = false;  // nothing reads it

private:
  std::string levelSurogat;

public:
  void OnCreate() override;

private:
  friend void RegisterLevelTypes(engine::Registry&);
};

}  // namespace Match3
