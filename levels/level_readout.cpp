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
}  // namespace

void LevelReadout::OnSceneReady() { OnFrame(); }

Level* LevelReadout::TheLevel() {
  if (!level_) {
    engine::SceneObject* levelObject = Find("Level");
    level_ = levelObject ? levelObject->GetBehaviour<Level>() : nullptr;
  }
  return level_.Get();
}

void LevelReadout::OnFrame() {
  const Level* level = TheLevel();
  const std::optional<LevelStanding> s =
      level ? StandingOf(*level) : std::optional<LevelStanding>{};
  if (!s) return;
  const std::string lang = SavedState(Store()).Lang();
  Write(scoreText.Get(), WithNumber(scoreWords.For(lang), s->score));
  if (s->goal == LevelStanding::Goal::Obstacles) {
    Write(goalText.Get(), WithNumber(obstaclesWords.For(lang), s->obstaclesLeft));
    ShowIcons(s->obstacleKinds);
  } else {
    const int toGo = s->targetScore - s->score;
    Write(goalText.Get(),
          toGo > 0 ? WithNumber(toGoWords.For(lang), toGo) : reachedWords.For(lang));
    ShowIcons({});
  }
}

void LevelReadout::ShowIcons(const std::vector<PieceType>& kinds) {
  Level* level = TheLevel();
  GameGrid* grid = level ? level->gameGrid.Get() : nullptr;
  std::vector<engine::SceneObject*> shown;
  for (const Icon& entry : icons) {
    engine::SceneObject* icon = entry.icon.Get();
    if (!icon) continue;
    const bool wanted = grid && std::find(kinds.begin(), kinds.end(), entry.kind) != kinds.end() &&
                        !grid->GetPiecesOfType(entry.kind).empty();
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
