/*
 * Each frame, matches the caption's visibility to the card's score line and, on a win, rewrites
 * that line from the level's current standing.
 */
#include "levels/results_score.h"

#include <string>

#include "levels/game_over.h"
#include "levels/level_standing.h"

namespace Match3 {

void ResultsScore::OnSceneReady() { OnFrame(); }

void ResultsScore::OnFrame() {
  const GameOver* screen = gameOver.Get();
  engine::TextLabel* score = screen ? screen->scoreText.Get() : nullptr;
  if (!score) return;
  if (engine::TextLabel* label = caption.Get(); label && label->visible != score->visible)
    label->visible = score->visible;
  // Until a win is shown, the score text is left as the card set it.
  if (screen->LastShown() != GameOver::Shown::Win) return;
  const std::optional<LevelStanding> s = StandingOfScene(*this);
  if (!s) return;
  const std::string now = std::to_string(s->score);
  if (score->text != now) score->text = now;
}

}  // namespace Match3
