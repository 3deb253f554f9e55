#pragma once

#include <string>
#include <vector>

#include "board/tutorial_host.h"
#include "engine/behaviour.h"
#include "engine/components.h"
#include "engine/handle.h"
#include "engine/routine.h"

namespace Match3 {

// Runs a story or tutorial scene: shows its dialogs with their boards, hides
// the interface the story does not want, plays the hedgehog's animation
// states for the dialogs, and hands a finished tutorial board over to the
// next board and dialog. In tutorial scenes its object is tagged
// "TreaningObj", by which the board finds it.
class PlotController : public engine::Behaviour, public TutorialHost {
public:
  struct dialog {
    engine::Ref<engine::SceneObject> dialogsObj;
    engine::Ref<engine::SceneObject> gameGrid;
  };

  engine::Ref<engine::SceneObject> animatorJokeObject;
  engine::Ref<engine::Animator> animator;
  std::string currentAnimation;

private:
  int counter = 0;

public:
  std::vector<dialog> dialogs;

private:
  std::vector<engine::Ref<engine::SceneObject>> IuOff;

public:
  std::vector<std::string> nameUIoff;

private:
  int num = 0;

public:
  bool chapter2inScene = false;

  void OnSceneReady() override;
  void changeAnimation(const std::string& animation);
  void enableOff() override;
  void enableOn() override;
  void destroyHilights();
  // Shows dialog f after a short pause; scenes start it from an animation's event.
  void PouseReplace(int f);
  int Num() const { return num; }
  int Counter() const { return counter; }

private:
  engine::Routine PouseReplaceWait(int f);
  void ShowDialogEntry(size_t index, bool withBoard);
};

}  // namespace Match3
