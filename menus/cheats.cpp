/*
 * Runs the actions of one cheat button for a level of the map. OnSceneReady must come first: it
 * copies the parent's name into nameLevel, which the loading, locking and unlocking methods then
 * use as scene name, save key or button name. Locking and unlocking go through SetLevelUsable,
 * which finds the real button by way of an ancestor's MenuController.
 */
#include "menus/cheats.h"

#include "engine/components.h"
#include "engine/engine.h"
#include "menus/menu_controller.h"
#include "saved_state/saved_state.h"

namespace Match3 {

namespace {

// "scenes/Level03a.json" -> "Level03a"
std::string FileStem(const std::string& file) {
  // Without a slash the whole string is kept, and only the last dot cuts: "a.b.json" gives "a.b".
  const size_t slash = file.find_last_of('/');
  std::string stem = slash == std::string::npos ? file : file.substr(slash + 1);
  const size_t dot = stem.find_last_of('.');
  if (dot != std::string::npos) stem.erase(dot);
  return stem;
}

}  // namespace

void Cheats::OnSceneReady() {
  engine::SceneObject* panel = Object().Parent();
  nameLevel = panel ? panel->Name() : std::string();
  LogLine("name Level = " + nameLevel);
  // The tutorial button only where the level has a tutorial scene.
  if (Object().Name() == "Treaning" && !IsSceneInBuild(SavedState::TutorialKey(nameLevel)))
    Object().SetActive(false);
}

void Cheats::loadLevel() { GetEngine().LoadScene(nameLevel); }

void Cheats::treaningLevelLoad() { GetEngine().LoadScene(SavedState::TutorialKey(nameLevel)); }

// Changes the button on screen and the saved progress; levelUnlock changes the button alone.
void Cheats::levelLock() {
  SetLevelUsable(false);
  SavedState(Store()).LockLevel(nameLevel);
}

void Cheats::levelUnlock() { SetLevelUsable(true); }

void Cheats::reloadMenu() {
  engine::Engine& e = GetEngine();
  e.LoadScene(e.ActiveSceneName());
}

bool Cheats::IsSceneInBuild(const std::string& name) const {
  const engine::Engine& e = GetEngine();
  for (int i = 0; i < e.SceneCount(); ++i)
    if (FileStem(e.SceneFile(i)) == name) return true;
  return false;
}

// Starts at the parent and stops at the nearest MenuController, whose answer stands even when it
// is null.
engine::SceneObject* Cheats::FindLevelButton() const {
  for (engine::SceneObject* o = Object().Parent(); o; o = o->Parent())
    if (const auto* controller = o->GetBehaviour<MenuController>())
      return controller->LevelButtonNamed(nameLevel);
  return nullptr;
}

void Cheats::SetLevelUsable(bool usable) {
  engine::SceneObject* button = FindLevelButton();
  auto* pressable = button ? button->GetBehaviour<engine::PressableButton>() : nullptr;
  if (!pressable) {
    LogLine("No level button '" + nameLevel + "' on the map to lock or unlock");
    return;
  }
  pressable->usable = usable;
}

}  // namespace Match3
