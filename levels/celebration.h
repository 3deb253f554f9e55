#pragma once

#include <vector>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/resources.h"
#include "engine/routine.h"
#include "levels/feedback.h"

namespace Match3 {

// On the "Feedback" object: the moment of a win. Confetti bursts over the
// board; on a level that pays for the moves left, each move left pops its
// bonus up from the moves counter, one after another with a rising chime
// (the points are the ones the level's rules already give); and each star
// the results card shows flies in from the board to its place on the card.
// Only seen: nothing of it is made where nothing draws.
class Celebration : public engine::Behaviour, public FeedbackListener {
public:
  std::vector<engine::Template> bursts;   // used in turn
  std::vector<engine::Vec2> burstPoints;  // world points, one burst each
  float burstGap = 0.2f;
  engine::Template bonusPop;  // its labels read the points ("+1000")
  float popGap = 0.15f;
  float popSpread = 0.9f;  // world units between two pops side by side
  int mostPops = 20;       // a long tail of moves left pops this many, the rest at once
  engine::Template flyingStar;
  engine::Vec2 starFrom{0, -3};
  std::vector<engine::Vec2> starSlots;  // the card's first, second and third star
  float flySeconds = 0.35f;

  void OnFeedback(FeedbackEvent event, int step) override;

private:
  engine::Routine Bursts();
  engine::Routine Pops(int movesLeft, int perMove, engine::Vec3 from);
  engine::Routine Fly(engine::Ref<engine::SceneObject> star, engine::Vec3 to);
  int starsFlown_ = 0;
};

}  // namespace Match3
