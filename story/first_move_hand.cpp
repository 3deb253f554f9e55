/*
 * Decides each frame whether the hand may be seen, then moves it. A made move or a decided level
 * ends the work for good through done_, while a filling board or the waited-for object only hides
 * the hand. The swap is searched when a showing begins and kept in move_, so the hand stays on one
 * pair until it is hidden.
 */
#include "story/first_move_hand.h"

#include "board/game_grid.h"
#include "engine/scene_object.h"
#include "levels/level_standing.h"

namespace Match3 {

void FirstMoveHand::OnSceneReady() { Show(false); }

void FirstMoveHand::Show(bool show) {
  if (engine::SceneObject* h = hand.Get())
    if (h->ActiveFlag() != show) h->SetActive(show);
  showing_ = show;
}

void FirstMoveHand::OnFrame() {
  if (done_) return;
  GameGrid* grid = gameGrid.Get();
  const std::optional<LevelStanding> standing = StandingOfScene(*this);
  // A countdown counts no moves: there the first points tell of the first move.
  const bool moved = standing && (standing->movesMade > 0 || standing->decided ||
                                  (standing->timed && standing->score > 0));
  // A missing grid alone hides the hand but leaves done_ false, so later frames try again.
  if (!grid || moved) {
    done_ = moved;
    Show(false);
    return;
  }
  const engine::SceneObject* waitFor = waitWhileShown.Get();
  if (grid->IsFilling() || (waitFor && waitFor->IsShown())) {
    Show(false);
    return;
  }
  if (!showing_) {
    const std::vector<SwapMove> moves = AcceptedSwaps(*grid);
    if (moves.empty()) return;
    move_ = moves.front();
    age_ = 0;
    Show(true);
  }
  engine::SceneObject* h = hand.Get();
  if (!h) return;
  age_ += DeltaTime();
  // There and back again: 0 at the piece, 1 at its neighbour.
  const float period = glideSeconds > 0 ? glideSeconds : 1;
  float t = age_ / period;
  // Folds time into a cycle from 0 to 2: t = 3.25 loses 2 and becomes 1.25, so along is 0.75 on
  // the way back.
  t -= static_cast<float>(static_cast<int>(t / 2)) * 2;
  const float along = t <= 1 ? t : 2 - t;
  const engine::Vec2 from = grid->GetWorldPosition(move_.ax, move_.ay);
  const engine::Vec2 to = grid->GetWorldPosition(move_.bx, move_.by);
  engine::Vec3 at = h->Position();
  at.x = from.x + (to.x - from.x) * along;
  at.y = from.y + (to.y - from.y) * along;
  h->SetPosition(at);
}

}  // namespace Match3
