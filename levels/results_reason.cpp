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
}  // namespace

void ResultsReason::OnSceneReady() {
  Hide(reasonText.Get());
  Hide(lossScoreText.Get());
  Hide(bonusText.Get());
}

void ResultsReason::OnFrame() {
  const GameOver* screen = gameOver.Get();
  if (!screen) return;
  if (screen->LastShown() == GameOver::Shown::Lose && !explained_) ExplainLoss();
  if (screen->LastShown() == GameOver::Shown::Win) CountBonus();
}

void ResultsReason::ExplainLoss() {
  explained_ = true;
  const std::optional<LevelStanding> s = StandingOfScene(*this);
  if (!s) return;
  const std::string lang = SavedState(Store()).Lang();
  const std::string* why = &movesOutScoreWords.For(lang);
  int n = std::max(0, s->targetScore - s->score);
  if (s->goal == LevelStanding::Goal::Obstacles) {
    why = &movesOutObstaclesWords.For(lang);
    n = s->obstaclesLeft;
  } else if (s->timed) {
    why = &timeUpWords.For(lang);
  }
  if (engine::TextLabel* label = reasonText.Get()) {
    label->text = WithNumber(*why, n);
    label->visible = true;
  }
  if (engine::TextLabel* label = lossScoreText.Get()) {
    label->text = WithNumber(scoreWords.For(lang), s->score);
    label->visible = true;
  }
}

void ResultsReason::CountBonus() {
  if (bonus_ < 0) {
    const std::optional<LevelStanding> s = StandingOfScene(*this);
    bonus_ = s ? s->movesLeft * s->moveBonusPerMove : 0;
  }
  engine::TextLabel* label = bonusText.Get();
  if (!label || bonus_ == 0) return;
  bonusAge_ += DeltaTime();
  const float t = bonusSeconds > 0 ? (bonusAge_ - bonusDelay) / bonusSeconds : 1;
  if (t < 0) return;
  const int shown = static_cast<int>(static_cast<float>(bonus_) * std::min(1.0f, t));
  label->text = WithNumber(bonusWords.For(SavedState(Store()).Lang()), shown);
  label->visible = true;
}

}  // namespace Match3
