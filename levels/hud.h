#pragma once

#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/components.h"
#include "engine/handle.h"
#include "levels/level_type.h"

namespace engine {
class Registry;
}

namespace Match3 {

class Level;
class LevelMoves;
class GameOver;

// The in-level display: moves or time left, the target, the score and one
// star picture for the stars reached. Once the level is decided it opens the
// results screen and keeps the best star count of the scene.
class Hud : public engine::Behaviour {
public:
  engine::Ref<Level> level;
  engine::Ref<GameOver> gameOver;
  engine::Ref<engine::TextLabel> remainingText;
  engine::Ref<engine::TextLabel> remainingSubText;
  engine::Ref<engine::TextLabel> targetText;
  engine::Ref<engine::TextLabel> targetTextTest;
  engine::Ref<engine::TextLabel> targetSubtext;
  engine::Ref<engine::TextLabel> scoreText;
  std::vector<engine::Ref<engine::ImageElement>> stars;

private:
  engine::Ref<LevelMoves> LM;
  int _starIndex = 0;
  bool obst = false;
  bool oScore = false;

public:
  engine::Ref<engine::SceneObject> HngehogTableScore;

  void OnSceneReady() override;

  void SetScore(int score);
  void SetTarget(int target);
  void SetRemaining(int remaining);
  void SetRemaining(const std::string& remaining);
  void SetLevelType(LevelType type);
  void OnGameWin(int score);
  void OnGameLose();

  int StarIndex() const { return _starIndex; }
  bool ObstaclesMode() const { return obst; }
  bool OnlyScoreMode() const { return oScore; }

private:
  // Whether the obstacle count of the level counts bubbles alone.
  bool CountsOnlyBubbles() const;
  friend void RegisterLevelTypes(engine::Registry&);
};

}  // namespace Match3
