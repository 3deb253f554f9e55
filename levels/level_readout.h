#pragma once

#include <span>
#include <string>
#include <vector>

#include "board/piece_types.h"
#include "engine/behaviour.h"
#include "engine/components.h"
#include "engine/handle.h"
#include "levels/words.h"

namespace Match3 {

class Level;

// A row of the level card that always says where the player stands, in
// every kind of level and in the player's language: the score, and the goal
// and how far it is (points still to make, or the obstacles left with a
// picture of each kind still on the board). The moves or time left are the
// display's own. It stands beside the display and only reads the level.
class LevelReadout : public engine::Behaviour {
public:
  struct Icon {
    PieceType kind = PieceType::Bubble;
    engine::Ref<engine::SceneObject> icon;
  };

  engine::Ref<engine::TextLabel> scoreText;
  engine::Ref<engine::TextLabel> goalText;
  Words scoreWords;      // "Score: {n}"
  Words toGoWords;       // "{n} to go"
  Words reachedWords;    // "Goal reached!"
  Words obstaclesWords;  // "{n} left"
  // Pictures of obstacle kinds, shown in a row for the kinds still on the
  // board, centred on `iconsCentre` (local to this object), `iconSpacing`
  // apart.
  std::vector<Icon> icons;
  engine::Vec2 iconsCentre{0, 0};
  float iconSpacing = 0.7f;

  void OnSceneReady() override;
  void OnFrame() override;

private:
  // The level, looked up by name once rather than by a walk over the whole
  // scene every frame (a level's plays in the simulator spent half their
  // time there).
  Level* TheLevel();
  void ShowIcons(std::span<const PieceType> kinds);

  engine::Ref<Level> level_;
  // What the texts were last made from and what was written, so a frame in
  // which nothing moved makes no new text.
  struct Written {
    std::string lang;
    int score = -1, goalNumber = -1;
    bool obstacles = false;
    std::string scoreText, goalText;
  };
  Written written_;
  std::vector<engine::SceneObject*> shown_;  // kept between frames, for its storage
};

}  // namespace Match3
