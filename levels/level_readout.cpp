#include "levels/level_readout.h"

#include <algorithm>

#include "board/game_grid.h"
#include "engine/scene_object.h"
#include "levels/level.h"
#include "levels/level_standing.h"
#include "saved_state/saved_state.h"

namespace Match3 {

namespace {
void Write(engine::TextLabel* label, const std::string& text) {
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

Level* LevelReadout::TheLevel() { return SceneLevel(*this, level_); }

void LevelReadout::OnFrame() {
  const Level* level = TheLevel();
  const std::optional<LevelStanding> s =
      level ? StandingOf(*level) : std::optional<LevelStanding>{};
  if (!s) return;
  const std::string lang = SavedState(Store()).Lang();
  const bool obstacles = s->goal == LevelStanding::Goal::Obstacles;
  const int goalNumber = obstacles ? s->obstaclesLeft : s->targetScore - s->score;
  engine::TextLabel* scoreLabel = scoreText.Get();
  engine::TextLabel* goalLabel = goalText.Get();
  // Nothing moved and the labels still read what was written: writing again
  // would change nothing.
  const bool same = lang == written_.lang && s->score == written_.score &&
                    goalNumber == written_.goalNumber && obstacles == written_.obstacles &&
                    (!scoreLabel || scoreLabel->text == written_.scoreText) &&
                    (!goalLabel || goalLabel->text == written_.goalText);
  if (!same) {
    Write(scoreLabel, WithNumber(scoreWords.For(lang), s->score));
    if (obstacles)
      Write(goalLabel, WithNumber(obstaclesWords.For(lang), s->obstaclesLeft));
    else
      Write(goalLabel,
            goalNumber > 0 ? WithNumber(toGoWords.For(lang), goalNumber) : reachedWords.For(lang));
    written_ = {lang,
                s->score,
                goalNumber,
                obstacles,
                scoreLabel ? scoreLabel->text.Str() : "",
                goalLabel ? goalLabel->text.Str() : ""};
  }
  ShowIcons(obstacles ? s->obstacleKinds : std::span<const PieceType>{});
}

void LevelReadout::ShowIcons(std::span<const PieceType> kinds) {
  // A goal without obstacle kinds (every score goal, each frame) only keeps
  // the pictures hidden.
  if (kinds.empty()) {
    for (const Icon& entry : icons)
      if (engine::SceneObject* icon = entry.icon.Get(); icon && icon->ActiveFlag())
        icon->SetActive(false);
    return;
  }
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
  if (shown.empty()) return;
  const float first = iconsCentre.x - iconSpacing * static_cast<float>(shown.size() - 1) / 2;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    engine::Vec3 at = shown[i]->LocalPosition();
    at.x = first + iconSpacing * static_cast<float>(i);
    at.y = iconsCentre.y;
    shown[i]->SetLocalPosition(at);
  }
}

}  // namespace Match3
