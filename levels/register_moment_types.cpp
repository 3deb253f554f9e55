// The moments that frame a level beside its rules: the goal card at its
// start, the celebration of a win, the warning when it runs low, the notice of a board without
// moves, the bar of the stars' scores, the look of the points a clear floats up.

#include "board/points_look.h"
#include "engine/registry.h"
#include "levels/celebration.h"
#include "levels/goal_card.h"
#include "levels/low_warning.h"
#include "levels/no_moves_notice.h"
#include "levels/star_bar.h"

namespace Match3 {

void RegisterMomentTypes(engine::Registry& r) {
  // After the level kinds and the board, so the card reads a built level.
  r.Type<GoalCard>("Match3.GoalCard")
      .Field("card", &GoalCard::card)
      .Field("goalText", &GoalCard::goalText)
      .Field("orText", &GoalCard::orText)
      .Field("limitText", &GoalCard::limitText)
      .Field("starTexts", &GoalCard::starTexts)
      .Field("tapText", &GoalCard::tapText)
      .Field("icons", &GoalCard::icons)
      .Field("iconSpacing", &GoalCard::iconSpacing)
      .Field("iconsCentre", &GoalCard::iconsCentre)
      .Field("seconds", &GoalCard::seconds)
      .Field("pointsWords", &GoalCard::pointsWords)
      .Field("obstaclesWords", &GoalCard::obstaclesWords)
      .Field("orPointsWords", &GoalCard::orPointsWords)
      .Field("movesWords", &GoalCard::movesWords)
      .Field("timeWords", &GoalCard::timeWords)
      .Field("tapWords", &GoalCard::tapWords)
      .Op("Leave", &GoalCard::Leave)
      .Order(30)
      .FrameCallOnlyShows();

  r.Type<CardAfterGoal>("Match3.CardAfterGoal")
      .Field("card", &CardAfterGoal::card)
      .Field("seconds", &CardAfterGoal::seconds)
      .Order(31)
      .FrameCallOnlyShows();

  r.Type<Celebration>("Match3.Celebration")
      .Field("bursts", &Celebration::bursts)
      .Field("burstPoints", &Celebration::burstPoints)
      .Field("burstGap", &Celebration::burstGap)
      .Field("bonusPop", &Celebration::bonusPop)
      .Field("popGap", &Celebration::popGap)
      .Field("popSpread", &Celebration::popSpread)
      .Field("mostPops", &Celebration::mostPops)
      .Field("flyingStar", &Celebration::flyingStar)
      .Field("starFrom", &Celebration::starFrom)
      .Field("starSlots", &Celebration::starSlots)
      .Field("flySeconds", &Celebration::flySeconds);

  r.Type<StarBar>("Match3.StarBar")
      .Field("fill", &StarBar::fill)
      .Field("marks", &StarBar::marks)
      .Field("litImage", &StarBar::litImage)
      .Field("unlitImage", &StarBar::unlitImage)
      .Field("width", &StarBar::width)
      .Order(20)
      .FrameCallOnlyShows();

  r.Type<LowWarning>("Match3.LowWarning")
      .Field("movesLeftAt", &LowWarning::movesLeftAt)
      .Field("secondsLeftAt", &LowWarning::secondsLeftAt)
      .Field("lowColor", &LowWarning::lowColor)
      .Field("pulseSeconds", &LowWarning::pulseSeconds)
      .Field("pulseGrowth", &LowWarning::pulseGrowth)
      .FrameCallOnlyShows();

  r.Type<NoMovesNotice>("Match3.NoMovesNotice")
      .Field("notice", &NoMovesNotice::notice)
      .Field("text", &NoMovesNotice::text)
      .Field("words", &NoMovesNotice::words)
      .Field("seconds", &NoMovesNotice::seconds);

  r.Record<PointsLook::Tier>("Match3.PointsLook.Tier")
      .Field("fromPoints", &PointsLook::Tier::fromPoints)
      .Field("color", &PointsLook::Tier::color)
      .Field("scale", &PointsLook::Tier::scale);
  r.Type<PointsLook>("Match3.PointsLook").Field("tiers", &PointsLook::tiers);
}

}  // namespace Match3
