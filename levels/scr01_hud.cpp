/*
 * Writes the level's progress into labels and passes its end on to the results card. The mode
 * flags on LM choose which labels a score or target touches; without LM both modes are false and
 * those texts stay unchanged. SetScore also works out the star count that OnGameWin hands on, so
 * the final score has to be set before the win is reported.
 */
#include "levels/scr01_hud.h"

#include "levels/display_parts.h"
#include "levels/game_over.h"
#include "levels/level.h"
#include "levels/level_moves.h"
#include "levels/star_rule.h"

namespace Match3 {

void Scr01Hud::OnSceneReady() {
  engine::SceneObject* levelObject = Find("Level");
  LM = levelObject ? levelObject->GetBehaviour<LevelMoves>() : nullptr;
  ShowOnlyStarPicture(stars, _starIndex);
}

bool Scr01Hud::OnlyScoreMode() const { return LM && LM->onlyScoreLevel; }
bool Scr01Hud::ObstaclesMode() const { return LM && LM->ObstaclesLevel; }

void Scr01Hud::SetScore(int score) {
  if (OnlyScoreMode() && scoreText) {
    // The target is read back from its label, so SetTarget must run first: 500 points toward 2000
    // then read "500/2000".
    std::string target = targetText ? targetText->text.Str() : std::string();
    scoreText->text = std::to_string(score) + "/" + target;
  }
  if (ObstaclesMode() && scoreText) scoreText->text = std::to_string(score);
  int s = 0;
  if (Level* l = level.Get()) s = StarCountFor(score, l->score1Star, l->score2Star, l->score3Star);
  ShowOnlyStarPicture(stars, s);
  _starIndex = s;
}

void Scr01Hud::SetTarget(int target) {
  if (OnlyScoreMode() && targetText) targetText->text = std::to_string(target);
  if (ObstaclesMode() && targetTextTest) targetTextTest->text = std::to_string(target);
}

void Scr01Hud::SetRemaining(int remaining) {
  if (remainingText) remainingText->text = std::to_string(remaining);
}

void Scr01Hud::SetRemaining(const std::string& remaining) {
  if (remainingText) remainingText->text = remaining + "/";
}

void Scr01Hud::SetLevelType(LevelType type) {
  SetLevelCaptions(remainingSubText.Get(), targetSubtext.Get(), type);
}

void Scr01Hud::OnGameWin(int score) {
  if (GameOver* screen = gameOver.Get()) screen->ShowWin(score, _starIndex);
  KeepBestStars(GetEngine(), _starIndex);
}

void Scr01Hud::OnGameLose() {
  if (GameOver* screen = gameOver.Get()) screen->ShowLose();
}

}  // namespace Match3
