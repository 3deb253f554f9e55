/*
 * Works in two stages: creation either hides the developer objects or lays a copy of the template
 * over each button, and scene-ready scans the buttons in list order to choose where the hedgehog
 * stands. The scan relies on two things being settled before it runs: levelButton must be filled
 * in level order, and each button's usable flag must already show whether its level is open.
 * Moving the hedgehog also tells the engine which scene to expect next.
 */
#include "menus/menu_controller.h"

#include <string>

#include "engine/engine.h"

namespace Match3 {

namespace {

// A null entry, or a button without a PressableButton, counts as closed and so ends the scan in
// PlaceHedgehog.
bool IsUsable(const engine::SceneObject* button) {
  const auto* pressable = button ? button->GetBehaviour<engine::PressableButton>() : nullptr;
  return pressable && pressable->usable;
}

void SwitchAnimation(engine::SceneObject* button, bool on) {
  if (!button) return;
  if (auto* animator = button->GetBehaviour<engine::Animator>()) animator->enabled = on;
}

}  // namespace

void MenuController::OnCreate() { SetUpCheats(); }

void MenuController::OnSceneReady() { PlaceHedgehog(); }

void MenuController::SetUpCheats() {
  if (!cheatsActivate) {
    if (engine::SceneObject* o = reloadMenu.Get()) o->SetActive(false);
    if (engine::SceneObject* o = delAllPlayerPrefs.Get()) o->SetActive(false);
    return;
  }
  if (!cheatsLevel.IsSet()) {
    LogLine("The developer panel has no cheatsLevel template: no panel is laid over the levels");
    return;
  }
  for (size_t i = 0; i < levelButton.size(); ++i) {
    engine::SceneObject* button = levelButton[i].Get();
    if (!button) continue;
    engine::SceneObject* copy = MakeFromTemplate(cheatsLevel, button->Position(), 0, &Object());
    if (!copy) continue;
    copy->SetName(button->Name());
    LogLine("step level = " + std::to_string(i));
  }
}

void MenuController::PlaceHedgehog() {
  if (levelButton.empty()) {
    LogLine("The map has no level buttons: the hedgehog stays where the scene put it");
    return;
  }
  const size_t count = levelButton.size();
  for (size_t i = 0; i < count; ++i) {
    if (IsUsable(levelButton[i].Get())) continue;
    // The hedgehog waits before the first closed level, even when later
    // levels are open. A closed first button leaves it by that button.
    const size_t current = i == 0 ? 0 : i - 1;
    // Off comes before on because both calls may hit the same button. With buttons 0 to 2 usable
    // and 3 closed, i is 3 and current is 2; with only button 0 usable, current is 0, and the
    // reverse order would leave its animator off.
    SwitchAnimation(levelButton[0].Get(), false);
    SwitchAnimation(levelButton[current].Get(), true);
    HedgehogTransform(levelButton[current].Get());
    stopAnimator1Lvl = true;
    return;
  }
  SwitchAnimation(levelButton[count - 1].Get(), true);
  HedgehogTransform(levelButton[count - 1].Get());
  SwitchAnimation(levelButton[0].Get(), false);
}

void MenuController::HedgehogTransform(engine::SceneObject* button) {
  engine::SceneObject* figure = hedgehog.Get();
  if (!figure || !button) return;
  const engine::Vec3 at = button->Position();
  figure->SetPosition({at.x + interpoleteHedgehog, at.y, at.z});
  // The level the hedgehog stands by is the one most likely played next.
  const int level = GetEngine().SceneIndex(button->Name());
  // A button whose name gives a negative scene index still gets the hedgehog; only the hint to the
  // engine is left out.
  if (level >= 0) GetEngine().ExpectNextScene(level);
}

engine::SceneObject* MenuController::LevelButtonNamed(const std::string& name) const {
  for (const auto& button : levelButton)
    if (button && button->Name() == name) return button.Get();
  return nullptr;
}

}  // namespace Match3
