// The clears' effects beside the board's rules: the points of each clear
// float up from where it happened, and a long cascade gets a callout. They
// are shown a frame after the clears, one float per group of touching cells,
// so a line of three reads "+30" once rather than "+10" three times.

#include <cstdlib>
#include <string>

#include "board/feedback.h"
#include "board/game_grid.h"
#include "board/points_look.h"
#include "engine/components.h"
#include "engine/engine.h"
#include "engine/scene_object.h"

namespace Match3 {

namespace {

// A cascade this long or longer is called out.
constexpr int kCalloutSteps = 3;

// Every label of the effect (a text and its shadow) reads the same.
void SetText(engine::SceneObject* o, const std::string& text) {
  if (!o) return;
  if (auto* label = o->GetBehaviour<engine::TextLabel>()) label->text = text;
  for (engine::SceneObject* child : o->Children())
    if (auto* label = child->GetBehaviour<engine::TextLabel>()) label->text = text;
}

}  // namespace

int GameGrid::CascadeStepOfAClearNow() const {
  // The clears of one frame belong to one step, counted at its first clear.
  // Where nothing draws the effects never start: no routine to look for.
  if (GetEngine().Drawn() && GetEngine().IsRoutineRunning(*this, "ShowClearEffects"))
    return _cascadeSteps;
  return _isFilling ? _cascadeSteps + 1 : 1;
}

void GameGrid::NoteClearedPoints(const GamePiece& piece) {
  if (!scoreFloatPrefab.IsSet() && !cascadeCalloutPrefab.IsSet()) return;
  // The floats and callouts are only there to be seen.
  if (!GetEngine().Drawn()) return;
  if (!GetEngine().IsRoutineRunning(*this, "ShowClearEffects")) {
    // The player's own move clears before the board starts filling; every
    // clear while it fills is one more step of the cascade.
    _cascadeSteps = _isFilling ? _cascadeSteps + 1 : 1;
    _clearedPoints.clear();
    StartRoutine(ShowClearEffects(), "ShowClearEffects");
  }
  _clearedPoints.push_back({piece.X(), piece.Y(), piece.score});
}

engine::Routine GameGrid::ShowClearEffects() {
  co_await engine::NextFrame();
  std::vector<ClearedPoints> left;
  left.swap(_clearedPoints);
  // Groups of cells that touch side by side or corner to corner.
  while (!left.empty()) {
    std::vector<ClearedPoints> group{left.back()};
    left.pop_back();
    for (size_t i = 0; i < group.size(); ++i)
      for (size_t j = 0; j < left.size();) {
        if (std::abs(left[j].x - group[i].x) <= 1 && std::abs(left[j].y - group[i].y) <= 1) {
          group.push_back(left[j]);
          left[j] = left.back();
          left.pop_back();
        } else {
          ++j;
        }
      }
    int points = 0;
    float sx = 0, sy = 0;
    for (const ClearedPoints& c : group) {
      points += c.points;
      const engine::Vec2 w = GetWorldPosition(c.x, c.y);
      sx += w.x;
      sy += w.y;
    }
    if (points <= 0 || !scoreFloatPrefab.IsSet()) continue;
    const float n = static_cast<float>(group.size());
    engine::SceneObject* pop = MakeFromTemplate(scoreFloatPrefab, {sx / n, sy / n, 0}, 0);
    SetText(pop, "+" + std::to_string(points));
    if (auto* look = pop ? pop->GetBehaviour<PointsLook>() : nullptr) look->ShowPoints(points);
  }
  if (_cascadeSteps >= kCalloutSteps && cascadeCalloutPrefab.IsSet()) {
    const engine::Vec3 centre = Object().Position();
    SetText(MakeFromTemplate(cascadeCalloutPrefab, centre, 0),
            "\u00d7" + std::to_string(_cascadeSteps));
    RaiseFeedback(*this, FeedbackEvent::Cascade, _cascadeSteps);
  }
}

}  // namespace Match3
