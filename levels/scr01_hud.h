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

// A second in-level display with the operations of Hud. It reads the moves
// level's mode flags at every call instead of copying them at start, and its
// start step only sets the star picture. No level drives it.
class Scr01Hud : public engine::Behaviour {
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

public:
  void OnSceneReady() override;

  void SetScore(int score);
  void SetTarget(int target);
  void SetRemaining(int remaining);
  void SetRemaining(const std::string& remaining);
  void SetLevelType(LevelType type);
  void OnGameWin(int score);
  void OnGameLose();

  int StarIndex() const { return _starIndex; }

private:
  bool OnlyScoreMode() const;
  bool ObstaclesMode() const;
  friend void RegisterLevelTypes(engine::Registry&);
};

}  // namespace Match3
