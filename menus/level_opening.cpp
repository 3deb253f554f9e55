#include "menus/level_opening.h"

#include <string>

#include "saved_state/saved_state.h"

namespace Match3 {

namespace {
// The first level is open on every visit, so the map never closes it.
constexpr const char* kFirstLevel = "Level01";
}  // namespace

void LevelOpening::OnCreate() {
  buttonLevel = Object().GetBehaviour<engine::PressableButton>();
  engine::PressableButton* button = buttonLevel.Get();
  if (!button) {
    LogLine("Level button '" + Object().Name() + "' has no pressable button to open or close");
    return;
  }
  const std::string& name = Object().Name();
  const bool unlocked = SavedState(Store()).IsLevelUnlocked(name);
  if (!unlocked && name != kFirstLevel)
    button->usable = false;
  else if (unlocked)
    button->usable = true;
  // Otherwise the first level's key is not written yet: its flag stays as
  // the scene set it.
}

void LevelOpening::OnSceneReady() {
  _starIndex = SavedState(Store()).BestStars(Object().Name());
  if (_starIndex < 0 || _starIndex > 3) return;  // not a star count: leave the scene's look
  const char* kStars[] = {"star1", "star2", "star3"};
  for (int i = 0; i < 3; ++i)
    if (engine::SceneObject* star = Object().FindChild(kStars[i])) star->SetActive(i < _starIndex);
}

}  // namespace Match3
