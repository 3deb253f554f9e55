#pragma once

#include "engine/behaviour.h"
#include "engine/components.h"
#include "engine/handle.h"

namespace Match3 {

class GameOver;

// The score line of a win's results card. The card opens with the score of
// the moment the level was won, while a last obstacle's cascade may still be
// clearing; the line then follows the level's score until the board is still,
// so the card and the level card agree (the stars stay as the win gave
// them). Its caption is shown exactly while the score under it is, so a
// card that keeps its score hidden shows no caption over an empty space.
class ResultsScore : public engine::Behaviour {
public:
  engine::Ref<GameOver> gameOver;
  engine::Ref<engine::TextLabel> caption;

  void OnSceneReady() override;
  void OnFrame() override;
};

}  // namespace Match3
