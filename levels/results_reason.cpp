/*
 * Fills the text lines of the results card by checking every frame what the card last showed. A
 * loss is explained once, from the level's standing at that moment. A win's bonus is worked out on
 * its first frame and then counted up by elapsed time. Missing labels are skipped.
 */
#include "levels/results_reason.h"

#include <algorithm>

#include "levels/game_over.h"
#include "levels/level_standing.h"
#include "saved_state/saved_state.h"

namespace Match3 {

namespace {
void Hide(engine::TextLabel* label) {
  if (label) label->visible = false;
}

void Say(engine::TextLabel* label, const std::string& text) {
  if (!label) return;
  label->text = text;
  label->visible = true;
}
}  // namespace

void ResultsReason::OnSceneReady() {
  Hide(reasonText.Get());
  Hide(lossScoreText.Get());
  Hide(bonusText.Get());
  Hide(lateText.Get());
}

void ResultsReason::OnFrame() {
  const GameOver* screen = gameOver.Get();
  if (!screen) return;
  if (screen->LastShown() == GameOver::Shown::Lose && !explained_) ExplainLoss();
  if (screen->LastShown() == GameOver::Shown::Win) CountBonus();
}

std::string ResultsReason::Reason(const LevelStanding& s, const std::string& lang) const {
  // The shortfall when the level was decided, not after the points that
  // came later.
  const int pointsShort = std::max(0, s.targetScore - s.scoreAtDecision);
  // Tested before the goal, so a timed level reports only its missing points even when obstacles
  // are left.
  if (s.timed) return WithNumber(timeUpWords.For(lang), pointsShort);
  if (s.goal == LevelStanding::Goal::Obstacles && s.obstaclesLeft > 0) {
    if (s.scoreWinsToo)
      return WithSlot(WithNumber(movesOutBothWords.For(lang), s.obstaclesLeft), "{m}",
                      std::to_string(pointsShort));
    return WithNumber(movesOutObstaclesWords.For(lang), s.obstaclesLeft);
  }
  // A level whose obstacles are all gone was lost on its score.
  return WithNumber(movesOutScoreWords.For(lang), pointsShort);
}

void ResultsReason::ExplainLoss() {
  // Set before the standing is read: if there is none, the loss is not tried again and the reason
  // stays hidden.
  explained_ = true;
  Hide(bonusText.Get());
  const std::optional<LevelStanding> s = StandingOfScene(*this);
  if (!s) return;
  const std::string lang = SavedState(Store()).Lang();
  Say(reasonText.Get(), Reason(*s, lang));
  Say(lossScoreText.Get(), WithNumber(scoreWords.For(lang), s->score));
  // Points still clearing when the level was decided that would have won it.
  const bool scoreGoal = s->goal == LevelStanding::Goal::Score || s->scoreWinsToo;
  // With a target of 1000, 900 at the decision and 1050 now, the reason says 100 short and this
  // line says 150 came late.
  if (scoreGoal && s->scoreAtDecision < s->targetScore && s->score >= s->targetScore)
    Say(lateText.Get(), WithNumber(lateWords.For(lang), s->score - s->scoreAtDecision));
}

void ResultsReason::CountBonus() {
  if (bonus_ < 0) {
    const std::optional<LevelStanding> s = StandingOfScene(*this);
    // Fixed on the first win frame, so later changes to the standing do not move the count's end.
    bonus_ = s ? s->movesLeft * s->moveBonusPerMove : 0;
  }
  engine::TextLabel* label = bonusText.Get();
  if (!label || bonus_ == 0) return;
  bonusAge_ += DeltaTime();
  // With the default times, a bonus of 300 stays hidden for 0.5 seconds and reads about 150 at 1.1
  // seconds.
  const float t = bonusSeconds > 0 ? (bonusAge_ - bonusDelay) / bonusSeconds : 1;
  if (t < 0) return;
  const int shown = static_cast<int>(static_cast<float>(bonus_) * std::min(1.0f, t));
  label->text = WithNumber(bonusWords.For(SavedState(Store()).Lang()), shown);
  label->visible = true;
}

}  // namespace Match3
