/*
 * Writes the state of the active scene's level as short lines of text. DescribeLevelState finds
 * the level, lets DescribeKind write what depends on its type, then adds the score, the decision
 * and the results screen. The decision comes from the board and the results from GameOver, so the
 * two lines are read independently of each other.
 */
#include "levels/level_state.h"

#include <cstdio>
#include <sstream>

#include "board/game_grid.h"
#include "engine/engine.h"
#include "levels/game_over.h"
#include "levels/hud.h"
#include "levels/level.h"
#include "levels/level_moves.h"
#include "levels/level_obstacles.h"
#include "levels/level_timer.h"

namespace Match3 {

namespace {

void DescribeKind(std::ostringstream& out, Level& level) {
  if (auto* moves = dynamic_cast<LevelMoves*>(&level)) {
    out << "kind: LevelMoves";
    if (moves->onlyScoreLevel) out << " only-score";
    if (moves->ObstaclesLevel) out << " obstacles";
    // The difference is printed as it is, not held at 0 as in StandingOf: 21 used of 20 would read
    // "-1 left".
    out << "\nmoves: " << moves->MovesUsed() << " used of " << moves->numMoves << ", "
        << moves->numMoves - moves->MovesUsed() << " left\n";
    out << "target score: " << moves->targetScore << "\n";
    if (moves->ObstaclesLevel) out << "obstacles left: " << moves->NumObstaclesLeft() << "\n";
  } else if (auto* obstacles = dynamic_cast<LevelObstacles*>(&level)) {
    out << "kind: LevelObstacles\nmoves: " << obstacles->MovesUsed() << " used of "
        << obstacles->numMoves << ", " << obstacles->numMoves - obstacles->MovesUsed()
        << " left\nobstacles left: " << obstacles->NumObstaclesLeft() << "\n";
  } else if (auto* timer = dynamic_cast<LevelTimer*>(&level)) {
    char left[32];
    // Formatted apart from the stream, whose own number format stays unchanged; 9.5 gives "9.50".
    std::snprintf(left, sizeof left, "%.2f", static_cast<double>(timer->TimeLeft()));
    out << "kind: LevelTimer\ntime left: " << left << " s of " << timer->timeInSeconds
        << "\ntarget score: " << timer->targetScore << "\n";
  } else {
    // A level of none of the three kinds still gets its score and decision lines.
    out << "kind: Level\n";
  }
}

}  // namespace

std::string DescribeLevelState(engine::Engine& engine) {
  std::ostringstream out;
  engine::SceneObject* levelObject = engine.Find("Level");
  Level* level = levelObject ? levelObject->GetBehaviour<Level>() : nullptr;
  if (!level) return "no level in scene " + engine.ActiveSceneName() + "\n";

  DescribeKind(out, *level);
  out << "score: " << level->CurrentScore();
  if (Hud* hud = level->hud.Get()) out << " (stars " << hud->StarIndex() << ")";
  out << "\n";
  GameGrid* grid = level->gameGrid.Get();
  // DidWin is asked only once the board says the game is over; with no grid the answer is "no".
  const bool decided = grid && grid->IsGameOver();
  out << "decided: " << (decided ? (level->DidWin() ? "win" : "lose") : "no");
  if (grid && grid->IsFilling()) out << " (board filling)";
  out << "\n";

  engine::SceneObject* screenObject = engine.Find("GameOver");
  GameOver* screen = screenObject ? screenObject->GetBehaviour<GameOver>() : nullptr;
  out << "results: ";
  // A missing screen reads the same as one that has shown nothing yet.
  if (!screen || screen->LastShown() == GameOver::Shown::None)
    out << "not shown";
  else if (screen->LastShown() == GameOver::Shown::Win)
    out << "win, " << screen->ShownStars() << " stars";
  else
    out << "lose";
  out << "\n";
  return out.str();
}

}  // namespace Match3
