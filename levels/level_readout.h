#pragma once

#include <span>
#include <string>
#include <vector>

#include "board/piece_types.h"
#include "engine/behaviour.h"
#include "engine/components.h"
#include "engine/handle.h"
#include "levels/level_standing.h"
#include "levels/words.h"

namespace Match3 {

class Level;

// A row of the level card that always says where the player stands, in
// every kind of level and in the player's language: the score, and the goal
// and how far it is (points still to make, or the obstacles left with a
// picture of each kind still on the board). The moves or time left are the
// display's own. It stands beside the display and only reads the level.
//
// Once the level is lost it no longer says the goal is reached, even when
// points still clearing lift the score over the target: it says how far short
// the score was when the level was decided, and the star strip turns grey.
// A level that clearing its obstacles wins as well as its score says "or"
// before the count. When the goal text is the row's own, the pictures follow
// the count on the row's right end, so no picture ever covers a number.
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
  Words missedWords;     // "{n} short", once lost
  Words eitherWords;     // "or clear {n}": the obstacles, where the score wins too
  // Pictures of obstacle kinds, shown in a row for the kinds still on the
  // board, `iconSpacing` apart at the height of `iconsCentre` (local to this
  // object): centred on it under a goal elsewhere, ending the row at
  // `goalRowRight` after the row's own goal text.
  std::vector<Icon> icons;
  engine::Vec2 iconsCentre{0, 0};
  float iconSpacing = 0.7f;
  // The right end of the row (local x) where the row's own goal text and the
  // pictures after it end.
  float goalRowRight = 5;
  float iconGap = 0.15f;  // between the count and the first picture
  engine::Color lostStarsColor{0.55f, 0.55f, 0.55f, 1};

  void OnSceneReady() override;
  void OnFrame() override;

private:
  // The level, looked up by name once rather than by a walk over the whole
  // scene every frame (a level's plays in the simulator spent half their
  // time there).
  Level* TheLevel();
  std::string GoalText(const LevelStanding& s, const std::string& lang) const;
  void ShowIcons(std::span<const PieceType> kinds);
  // Whether the goal text stands on this row (its own child), so that the
  // pictures follow it rather than sit apart from it.
  bool GoalOnOwnRow();
  void GreyTheStars();

  engine::Ref<Level> level_;
  // What the score text was last made from and what was written, so a frame
  // in which the score stayed makes no new text.
  struct Written {
    std::string lang;
    int score = -1;
    std::string scoreText;
  };
  Written written_;
  std::vector<engine::SceneObject*> shown_;  // kept between frames, for its storage
  bool starsGreyed_ = false;
};

}  // namespace Match3
