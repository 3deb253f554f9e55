#pragma once

#include "board/swap_finder.h"
#include "engine/behaviour.h"
#include "engine/handle.h"

namespace Match3 {

class GameGrid;

// Teaches the first move: until the player's first swap, a hand glides from
// one piece onto its neighbour, showing a swap the board would take (found
// with the board's own swap test). It waits while the board fills and while
// the dialog is shown, and goes for good after the first move.
class FirstMoveHand : public engine::Behaviour {
public:
  engine::Ref<GameGrid> gameGrid;
  engine::Ref<engine::SceneObject> hand;
  engine::Ref<engine::SceneObject> waitWhileShown;  // e.g. the dialog
  float glideSeconds = 1.0f;                        // one way, piece to neighbour

  void OnSceneReady() override;
  void OnFrame() override;

  bool Showing() const { return showing_; }
  const SwapMove& Shown() const { return move_; }

private:
  void Show(bool show);
  bool done_ = false;
  bool showing_ = false;
  SwapMove move_;
  float age_ = 0;
};

}  // namespace Match3
