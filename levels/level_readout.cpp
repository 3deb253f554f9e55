/*
 * Refreshes one row of the level card every frame from what StandingOf gives for the level.
 * OnFrame writes the score when it, the language or the label's text has changed, builds the goal
 * through GoalText, lets ShowIcons pick and place the obstacle pictures, and greys the stars once
 * after a loss. With no standing the row is left as it is.
 */
#include "levels/level_readout.h"

#include <algorithm>

#include "board/game_grid.h"
#include "engine/scene_object.h"
#include "levels/hud.h"
#include "levels/level.h"
#include "saved_state/saved_state.h"

namespace Match3 {

namespace {
void Write(engine::TextLabel* label, const std::string& text) {
  // Comparing first keeps the goal text, made every frame, from being assigned again while it
  // reads the same.
  if (label && label->text != text) label->text = text;
}

bool AnyPieceOf(GameGrid& grid, PieceType kind) {
  for (int x = 0; x < grid.xDim; ++x)
    for (int y = 0; y < grid.yDim; ++y)
      if (const GamePiece* p = grid.PieceAt(x, y); p && p->Type() == kind) return true;
  return false;
}
}  // namespace

void LevelReadout::OnSceneReady() { OnFrame(); }

Level* LevelReadout::TheLevel() {
  if (!level_) {
    engine::SceneObject* levelObject = Find("Level");
    level_ = levelObject ? levelObject->GetBehaviour<Level>() : nullptr;
  }
  return level_.Get();
}

std::string LevelReadout::GoalText(const LevelStanding& s, const std::string& lang) const {
  // With a target of 2000, a loss decided at 1800 reads 200 short even if later points bring the
  // score to 2100.
  const bool lost = s.decided && !s.won;
  if (s.goal == LevelStanding::Goal::Obstacles) {
    const bool either = s.scoreWinsToo && !s.decided;
    return WithNumber((either ? eitherWords : obstaclesWords).For(lang), s.obstaclesLeft);
  }
  // The level was decided on the score it had then; what came after is
  // shown as the score, never as the goal reached.
  if (lost)
    return WithNumber(missedWords.For(lang), std::max(0, s.targetScore - s.scoreAtDecision));
  // A score equal to the target leaves 0 to go and counts as reached.
  const int toGo = s.targetScore - s.score;
  return toGo > 0 ? WithNumber(toGoWords.For(lang), toGo) : reachedWords.For(lang);
}

void LevelReadout::OnFrame() {
  const Level* level = TheLevel();
  const std::optional<LevelStanding> s =
      level ? StandingOf(*level) : std::optional<LevelStanding>{};
  if (!s) return;
  const std::string lang = SavedState(Store()).Lang();
  engine::TextLabel* scoreLabel = scoreText.Get();
  engine::TextLabel* goalLabel = goalText.Get();
  // The label's present text is compared too, so a text written there by other code is replaced.
  if (lang != written_.lang || s->score != written_.score ||
      (scoreLabel && scoreLabel->text != written_.scoreText)) {
    Write(scoreLabel, WithNumber(scoreWords.For(lang), s->score));
    written_ = {lang, s->score, scoreLabel ? scoreLabel->text.Str() : ""};
  }
  // Made afresh each frame (a few letters), so that every way the goal can
  // change (the count, the decision, the language) shows at once.
  Write(goalLabel, GoalText(*s, lang));
  const bool obstacles = s->goal == LevelStanding::Goal::Obstacles;
  // An empty list hides the pictures when the goal is the score.
  ShowIcons(obstacles ? s->obstacleKinds : std::span<const PieceType>{});
  if (s->decided && !s->won) GreyTheStars();
}

bool LevelReadout::GoalOnOwnRow() {
  engine::TextLabel* label = goalText.Get();
  return label && label->Object().Parent() == &Object();
}

void LevelReadout::GreyTheStars() {
  if (starsGreyed_) return;
  starsGreyed_ = true;
  Level* level = TheLevel();
  Hud* hud = level ? level->hud.Get() : nullptr;
  if (!hud) return;
  // The whole strip is tinted, since points still clearing may yet change which picture is shown.
  for (const auto& star : hud->stars)
    if (engine::ImageElement* picture = star.Get()) picture->color = lostStarsColor;
}

void LevelReadout::ShowIcons(std::span<const PieceType> kinds) {
  Level* level = TheLevel();
  GameGrid* grid = level ? level->gameGrid.Get() : nullptr;
  std::vector<engine::SceneObject*>& shown = shown_;
  shown.clear();
  for (const Icon& entry : icons) {
    engine::SceneObject* icon = entry.icon.Get();
    if (!icon) continue;
    const bool wanted = grid && std::find(kinds.begin(), kinds.end(), entry.kind) != kinds.end() &&
                        AnyPieceOf(*grid, entry.kind);
    if (icon->ActiveFlag() != wanted) icon->SetActive(wanted);
    if (wanted) shown.push_back(icon);
  }
  const bool ownRow = GoalOnOwnRow();
  // Three pictures 0.7 apart, centred on x 0, stand at -0.7, 0 and 0.7.
  const float count = static_cast<float>(shown.size());
  // On the row's own goal the pictures end the row and the count ends just
  // before them, however long it reads in the player's language.
  float first = iconsCentre.x - iconSpacing * (count - 1) / 2;
  if (ownRow) {
    // With the right end at 5, spacing 0.7 and two pictures, they stand at 3.95 and 4.65, and a
    // gap of 0.15 puts the end of the count at 3.45.
    first = goalRowRight - iconSpacing * (count - 0.5f);
    engine::TextLabel* label = goalText.Get();
    // The label cannot be null here, because GoalOnOwnRow gives false without one.
    label->align = engine::TextAlign::Right;
    engine::Vec3 at = label->Object().LocalPosition();
    at.x = shown.empty() ? goalRowRight : first - iconSpacing / 2 - iconGap;
    if (at.x != label->Object().LocalPosition().x) label->Object().SetLocalPosition(at);
  }
  for (std::size_t i = 0; i < shown.size(); ++i) {
    engine::Vec3 at = shown[i]->LocalPosition();
    at.x = first + iconSpacing * static_cast<float>(i);
    at.y = iconsCentre.y;
    shown[i]->SetLocalPosition(at);
  }
}

}  // namespace Match3
