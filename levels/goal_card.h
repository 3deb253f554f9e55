#pragma once

#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/components.h"
#include "engine/handle.h"
#include "levels/level_readout.h"
#include "levels/words.h"

namespace Match3 {

// The card that greets a level: its goal in one glance (the pictures of the
// obstacles to clear and how many, or the points to reach), the moves or
// time there are, and the scores of the three stars, all read from the
// level. It comes up over everything before the first move and before the
// story (its first dialog waits hidden) and leaves at the first touch or
// after `seconds`. A scene without a
// level (a tutorial's boards) never shows it.
class GoalCard : public engine::Behaviour {
public:
  engine::Ref<engine::SceneObject> card;  // what comes and goes
  engine::Ref<engine::TextLabel> goalText;
  engine::Ref<engine::TextLabel> orText;  // the second way to win, where there is one
  engine::Ref<engine::TextLabel> limitText;
  std::vector<engine::Ref<engine::TextLabel>> starTexts;  // one, two and three stars
  engine::Ref<engine::TextLabel> tapText;
  std::vector<LevelReadout::Icon> icons;  // obstacle pictures, by kind
  float iconSpacing = 1.1f;
  engine::Vec2 iconsCentre{0, 0};
  float seconds = 2.0f;

  Words pointsWords;     // "Reach {n} points"
  Words obstaclesWords;  // "Clear them all: {n}"
  Words orPointsWords;   // "or reach {n} points"
  Words movesWords;      // "Moves: {n}"
  Words timeWords;       // "Time: {n}"
  Words tapWords;        // "Tap to play"

  void OnSceneReady() override;
  void OnFrame() override;
  bool Showing() const { return showing_; }
  // Takes the card away (a touch, the time out, a script).
  void Leave();

private:
  void Fill();
  void HoldStory(bool held);
  bool showing_ = false;
  engine::Ref<engine::SceneObject> heldStory_;  // the story's first dialog, waiting
  bool storyStarted_ = false;
  float shownFor_ = 0;
};

// A card that comes up when the level's goal card has left (a key to the
// obstacles a level brings in) and leaves at the next touch or after
// `seconds`. Its texts are the designer's own, translated where they stand.
class CardAfterGoal : public engine::Behaviour {
public:
  engine::Ref<engine::SceneObject> card;
  float seconds = 5.0f;

  void OnSceneReady() override;
  void OnFrame() override;

private:
  enum class Stage { Waiting, Showing, Done };
  Stage stage_ = Stage::Waiting;
  float shownFor_ = 0;
};

}  // namespace Match3
