/*
 * Runs the pause panel and the map's level buttons by acting directly on the engine's time scale,
 * its scene loading and the saved state. pouseGame stops time, and each way out of the panel sets
 * the scale back to 1, before the load where a scene is loaded. LevelSet uses the object's own
 * name both as scene name and as saved-state key, so a level button must be named exactly like its
 * scene.
 */
#include "menus/panel_buttons.h"

#include <string>

#include "engine/engine.h"
#include "menus/click_sound.h"
#include "saved_state/saved_state.h"

namespace Match3 {

namespace {
constexpr const char* kFirstLevel = "Level01";
constexpr const char* kMapSceneName = "Menu";
}  // namespace

void Buttons::OnCreate() {
  if (Object().Name() == kFirstLevel) SavedState(Store()).UnlockLevel(kFirstLevel);
}

void Buttons::pouseGame() {
  SetShown(tableMenuPouse.Get(), true);
  SetShown(buttonPouseObj.Get(), false);
  GetEngine().SetTimeScale(0);  // the music goes on playing under this panel
}

void Buttons::pouseResume() {
  SetShown(tableMenuPouse.Get(), false);
  SetShown(buttonPouseObj.Get(), true);
  GetEngine().SetTimeScale(1);
}

void Buttons::pouseReplay() {
  engine::Engine& e = GetEngine();
  e.SetTimeScale(1);
  e.LoadScene(e.ActiveSceneName());
}

void Buttons::BackMenu() {
  SetShown(tableMenuPouse.Get(), false);
  GetEngine().SetTimeScale(1);
  GetEngine().LoadScene(kMapSceneName);
}

void Buttons::LevelSet(bool treaning) {
  const std::string name = Object().Name();
  SavedState saved(Store());
  engine::Engine& e = GetEngine();
  if (treaning) {
    // Closed levels cannot be pressed, so only the tutorial key matters here.
    e.LoadScene(saved.IsTutorialDone(name) ? name : SavedState::TutorialKey(name));
    return;
  }
  if (saved.IsLevelUnlocked(name)) {
    e.LoadScene(name);
    return;
  }
  LogLine("The level has no saved \"Unlock\"; stored value and level:");
  LogLine(saved.LevelValue(name));
  LogLine(name);
}

void Buttons::DelAllPrefs() { SavedState(Store()).DeleteAll(); }

}  // namespace Match3
