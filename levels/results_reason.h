#pragma once

#include "engine/behaviour.h"
#include "engine/components.h"
#include "engine/handle.h"
#include "levels/words.h"

namespace Match3 {

class GameOver;
struct LevelStanding;

// On the results card: once the card shows a loss, says why in the player's
// language (the moves ran out with obstacles left, points short of the
// target, both where either would have won, the time is up) and shows the
// score; the shortfall is the one the level was decided on, and points of a
// last cascade that would have reached the target are said to have come too
// late. Once it shows a win with a bonus for moves left, counts the bonus up
// on its own line.
class ResultsReason : public engine::Behaviour {
public:
  engine::Ref<GameOver> gameOver;
  engine::Ref<engine::TextLabel> reasonText;
  engine::Ref<engine::TextLabel> lossScoreText;
  engine::Ref<engine::TextLabel> bonusText;
  engine::Ref<engine::TextLabel> lateText;
  Words movesOutObstaclesWords;  // "Out of moves; obstacles still on the board: {n}"
  Words movesOutScoreWords;      // "Out of moves, {n} points short of the target"
  Words movesOutBothWords;       // "... {n} obstacles left and {m} points short ..."
  Words timeUpWords;             // "Time is up, {n} points short of the target"
  Words scoreWords;              // "Your score: {n}"
  Words lateWords;               // "The last cascade's {n} points came too late"
  Words bonusWords;              // "Bonus for moves left: +{n}"
  float bonusSeconds = 1.2f;     // how long the bonus takes to count up
  float bonusDelay = 0.5f;       // after the card opens

  void OnSceneReady() override;
  void OnFrame() override;

private:
  void ExplainLoss();
  std::string Reason(const LevelStanding& s, const std::string& lang) const;
  void CountBonus();
  bool explained_ = false;
  int bonus_ = -1;  // the win's bonus once known; -1 before the win
  float bonusAge_ = 0;
};

}  // namespace Match3
