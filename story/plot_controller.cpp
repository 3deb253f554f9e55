#include "story/plot_controller.h"

#include "engine/scene_object.h"

namespace Match3 {

namespace {

constexpr float kPouseReplaceSeconds = 1.5f;
constexpr const char* kIdleState = "HedgehogJokeState";
constexpr const char* kHighlightTag = "HighlightObj";

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void PlotController::OnSceneReady() {
  animator = nullptr;
  if (animatorJokeObject) animator = animatorJokeObject->GetBehaviour<engine::Animator>();

  ShowDialogEntry(0, true);

  // Interface elements the story does not want: hidden by name, once.
  IuOff.assign(nameUIoff.size(), nullptr);
  for (const std::string& name : nameUIoff)
    if (engine::SceneObject* ui = Find(name)) ui->SetActive(false);
}

void PlotController::changeAnimation(const std::string& animation) {
  // Asking again for the state that plays must not restart it.
  if (animation == currentAnimation) return;
  if (animator) animator->Play(animation);
  currentAnimation = animation;
}

void PlotController::destroyHilights() {
  for (engine::SceneObject* marker : FindAllTagged(kHighlightTag))
    if (marker && !marker->IsDestroyed()) marker->SetActive(false);
}

void PlotController::enableOff() {
  // Every piece of a match calls this; each step gives the same result again.
  destroyHilights();
  changeAnimation(kIdleState);
  if (dialogs.empty()) {
    LogLine("PlotController: no dialog to hide");
    return;
  }
  SetShown(dialogs[0].dialogsObj, false);
}

void PlotController::enableOn() {
  // Always the step from the first board to the second, however often asked.
  if (dialogs.size() < 2) {
    LogLine("PlotController: no second dialog to show");
  } else {
    SetShown(dialogs[0].gameGrid, false);
    SetShown(dialogs[1].gameGrid, true);
    SetShown(dialogs[1].dialogsObj, true);
  }
  ++num;
  LogLine("num");
  LogLine("num2");
}

void PlotController::PouseReplace(int f) { StartRoutine(PouseReplaceWait(f), "PouseReplace"); }

engine::Routine PlotController::PouseReplaceWait(int f) {
  co_await engine::Seconds{kPouseReplaceSeconds};
  if (f < 0) {
    LogLine("PlotController: no dialog " + std::to_string(f));
    co_return;
  }
  ShowDialogEntry(static_cast<size_t>(f), false);
}

void PlotController::ShowDialogEntry(size_t index, bool withBoard) {
  if (index >= dialogs.size()) {
    LogLine("PlotController: no dialog " + std::to_string(index));
    return;
  }
  SetShown(dialogs[index].dialogsObj, true);
  if (withBoard) SetShown(dialogs[index].gameGrid, true);
}

}  // namespace Match3
