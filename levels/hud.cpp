/*
 * Writes the in-level labels and the star picture as the level reports its score, target, moves
 * and outcome. OnSceneReady copies two flags from LevelMoves, and these choose which labels
 * SetScore and SetTarget write. SetScore also works out the star count in _starIndex, which
 * OnGameWin later hands to the results screen and to KeepBestStars, so the last SetScore before
 * the outcome is shown decides the stars kept.
 */
#include "levels/hud.h"

#include <string>

#include "board/feedback.h"
#include "board/game_grid.h"
#include "engine/engine.h"
#include "levels/display_parts.h"
#include "levels/game_over.h"
#include "levels/level.h"
#include "levels/level_moves.h"
#include "levels/level_standing.h"
#include "levels/star_rule.h"

namespace Match3 {

namespace {
const char* const kMovesLevelMissing = "LevelMoves not found on the Level object";
}

void Hud::OnSceneReady() {
  engine::SceneObject* levelObject = Find("Level");
  LM = levelObject ? levelObject->GetBehaviour<LevelMoves>() : nullptr;
  if (!LM) {
    LogLine(kMovesLevelMissing);
    return;
  }
  obst = LM->ObstaclesLevel;
  oScore = LM->onlyScoreLevel;
  if (!obst && !oScore) return;

  if (oScore && !obst) {
    // Only-score levels show the hedgehog's score table instead of the
    // obstacle tables.
    if (Find("GameGrid")) {
      if (engine::SceneObject* o = Find("ObstaclesTable")) o->SetActive(false);
      if (engine::SceneObject* o = Find("HngehogTableObstacles")) o->SetActive(false);
      if (engine::SceneObject* table = HngehogTableScore.Get()) table->SetActive(true);
    }
    LogLine("OBST false");
    return;
  }
  if (!oScore) {
    LogLine("oScore false");
    return;
  }

  // Both flags: every part of the display must be there.
  if (!LM) return LogLine(kMovesLevelMissing);
  // The checks stop at the first missing part, so the log names one at a time, and the star
  // picture is drawn here only when all are present.
  if (!gameOver) return LogLine("GameOver component not found on the GameOver object");
  if (!remainingText) return LogLine("remainingText component not found");
  if (!remainingSubText) return LogLine("remainingSubText component not found");
  if (!targetText) return LogLine("targetText component not found");
  if (!targetTextTest) return LogLine("targetTextTest component not found");
  if (!targetSubtext) return LogLine("targetSubtext component not found");
  if (!scoreText) return LogLine("scoreText component not found");
  ShowOnlyStarPicture(stars, _starIndex);
}

void Hud::SetScore(int score) {
  if (oScore && scoreText) {
    // The target is read back from its label rather than kept here: score 500 beside a label
    // reading 2000 gives "500/2000".
    std::string target = targetText ? targetText->text.Str() : std::string();
    scoreText->text = std::to_string(score) + "/" + target;
  }
  // With both flags set this second write stands, so the label shows the bare score.
  if (obst && scoreText) scoreText->text = std::to_string(score);
  int s = 0;
  if (Level* l = level.Get()) s = StarCountFor(score, l->score1Star, l->score2Star, l->score3Star);
  ShowOnlyStarPicture(stars, s);
  _starIndex = s;
}

void Hud::SetTarget(int target) {
  if (oScore) {
    if (targetText) targetText->text = std::to_string(target);
    LogLine("target = " + std::to_string(target));
  }
  if (obst && targetTextTest) targetTextTest->text = std::to_string(target);
}

void Hud::SetRemaining(int remaining) {
  if (remainingText) remainingText->text = std::to_string(remaining);
}

void Hud::SetRemaining(const std::string& remaining) {
  if (remainingText) remainingText->text = remaining + "/";
}

// Gives true when there is no standing to read. Without a grid, a listed kind other than Bubble is
// taken as present and gives false.
bool Hud::CountsOnlyBubbles() const {
  Level* l = level.Get();
  const std::optional<LevelStanding> s = l ? StandingOf(*l) : std::optional<LevelStanding>{};
  if (!s) return true;
  GameGrid* grid = l->gameGrid.Get();
  // Kinds the level lists but the board does not hold are not counted.
  for (PieceType kind : s->obstacleKinds)
    if (kind != PieceType::Bubble && (!grid || !grid->GetPiecesOfType(kind).empty())) return false;
  return true;
}

void Hud::SetLevelType(LevelType type) {
  // The board is searched only for obstacle levels; other types pass true without calling
  // CountsOnlyBubbles.
  SetLevelCaptions(remainingSubText.Get(), targetSubtext.Get(), type,
                   type != LevelType::Obstacle || CountsOnlyBubbles());
}

void Hud::OnGameWin(int score) {
  RaiseFeedback(*this, FeedbackEvent::Win);
  if (GameOver* screen = gameOver.Get()) screen->ShowWin(score, _starIndex);
  // Runs even when no results screen is set, so keeping the stars does not depend on it.
  KeepBestStars(GetEngine(), _starIndex);
}

void Hud::OnGameLose() {
  RaiseFeedback(*this, FeedbackEvent::Loss);
  if (GameOver* screen = gameOver.Get()) screen->ShowLose();
}

}  // namespace Match3
