#pragma once

namespace engine {
class Behaviour;
class Engine;
}  // namespace engine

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
};

// A behaviour on the scene object named "Feedback" that wants to hear every
// feedback event of its scene: the sounds, a vibration, a test's recorder.
class FeedbackListener {
public:
  virtual ~FeedbackListener() = default;
  virtual void OnFeedback(FeedbackEvent event) = 0;
};

// The one place the game's feedback goes through: makes it felt (on every
// scene), then tells every listener on the active scene's "Feedback" object.
// A scene without one stays silent.
void RaiseFeedback(const engine::Behaviour& from, FeedbackEvent event);

// How a feedback is felt on a phone. The levels set it when their types are
// registered, before any engine runs, since what is felt follows the player's
// Sound switch, which the board knows nothing of. Unset: nothing is felt.
using FeedbackFelt = void (*)(engine::Engine& engine, FeedbackEvent event);
void SetFeedbackFelt(FeedbackFelt felt);

}  // namespace Match3
