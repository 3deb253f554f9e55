#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/components.h"
#include "engine/handle.h"
#include "engine/routine.h"

namespace engine {
class Registry;
}

namespace Match3 {

// The results screen of a level scene, on the object named "GameOver": one
// panel for both outcomes. A win opens it with a star animation in steps of
// half a second and then the score; a loss hides what belongs to a win. Its
// buttons replay the level or go on to the next one (or its tutorial first).
class GameOver : public engine::Behaviour {
public:
  engine::Ref<engine::SceneObject> screenParent;
  engine::Ref<engine::SceneObject> scoreParent;
  engine::Ref<engine::TextLabel> loseText;
  engine::Ref<engine::TextLabel> scoreText;
  engine::Ref<engine::SceneObject> PassedText;
  std::vector<engine::Ref<engine::ImageElement>> stars;
  bool onlyScore = false;
  bool nextlevelIsTreaning = false;
  engine::Ref<engine::SceneObject> buttonDone;

private:
  std::string levelSurogat;

public:
  void OnSceneReady() override;

  void ShowWin(int score, int starCount);
  void ShowLose();
  void OnReplayClicked();
  void OnDoneClicked();

  // What the screen showed last and how often it was opened, for tools and
  // tests: a level decided twice within one fill opens it twice.
  enum class Shown { None, Win, Lose };
  Shown LastShown() const { return shown_; }
  int ShownStars() const { return shownStars_; }
  int WinsShown() const { return winsShown_; }
  int LossesShown() const { return lossesShown_; }

private:
  // The level number of a scene name from its digit characters; none when
  // there are no digits or they do not fit an int.
  static std::optional<int> ConvertStringToInt(const std::string& input);
  engine::Routine ShowWinCoroutine(int starCount);
  void PlayOpening();
  void TakeBackTheWin();

  Shown shown_ = Shown::None;
  int shownStars_ = 0;
  int winsShown_ = 0;
  int lossesShown_ = 0;
  friend void RegisterLevelTypes(engine::Registry&);
};

}  // namespace Match3
