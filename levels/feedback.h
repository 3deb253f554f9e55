#pragma once

namespace engine {
class Behaviour;
}

namespace Match3 {

// What the game tells the player through sound (and, where the device has
// it, vibration): the moments of a level worth a feedback.
enum class FeedbackEvent {
  Swap,            // an accepted swap
  RefusedSwap,     // a swap that makes no line and glides back
  Clear,           // pieces cleared (once per frame, however many)
  SpecialMade,     // a line of four or five left a row, column or rainbow piece
  SpecialFired,    // a row, column or rainbow piece went off
  ObstacleHit,     // a bubble, stone or box took a hit and stays
  ObstacleBroken,  // an obstacle is gone
  Star,            // a star appeared on the results screen
  Win,
  Loss,
  Hint,        // the board shows a possible move
  NoMoves,     // no move is left: the board is cleared and filled anew
  Cascade,     // a long cascade is called out over the board
  RunningLow,  // the last few moves or seconds have begun
  GoalShown,   // the goal card comes up at the level's start
};

const char* FeedbackEventName(FeedbackEvent event);

// A behaviour on the scene object named "Feedback" that wants to hear every
// feedback event of its scene: the sounds, a vibration, a test's recorder.
class FeedbackListener {
public:
  virtual ~FeedbackListener() = default;
  // `step` is the cascade step of a clear (1 for the player's own move's
  // lines, 2 for the first lines the falling pieces make, ...), else 0.
  virtual void OnFeedback(FeedbackEvent event, int step) = 0;
};

// The one place the game's feedback goes through: tells every listener on
// the active scene's "Feedback" object. A scene without one stays silent.
void RaiseFeedback(const engine::Behaviour& from, FeedbackEvent event, int step = 0);

}  // namespace Match3
