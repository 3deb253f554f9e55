#include "levels/play_record.h"

#include "board/game_grid.h"
#include "engine/engine.h"
#include "engine/play_records.h"
#include "levels/hud.h"
#include "levels/level.h"
#include "levels/level_moves.h"
#include "levels/level_obstacles.h"
#include "levels/level_timer.h"

namespace Match3 {

namespace {

template <class T>
T* OnObject(const engine::Behaviour& from, const char* name) {
  engine::SceneObject* o = from.Find(name);
  return o ? o->GetBehaviour<T>() : nullptr;
}

}  // namespace

void KeepFinishedPlay(const Hud& hud, bool won) {
  engine::Engine& e = hud.GetEngine();
  engine::PlayRecords* records = e.GetPlayRecords();
  if (!records) return;
  const GameGrid* grid = OnObject<GameGrid>(hud, "GameGrid");
  const Level* level = OnObject<Level>(hud, "Level");
  if (!grid || !level) return;
  engine::PlayRecord r;
  r.scene = e.ActiveSceneName();
  r.randomState = e.RandomStateAtSceneStart();
  r.swaps = grid->TakenSwaps();
  r.won = won;
  r.score = level->CurrentScore();
  r.stars = won ? hud.StarIndex() : 0;
  r.gameSeconds = e.GameTime() - e.GameTimeAtSceneStart();
  if (e.FrameTimesSinceSceneStart().size() == e.FramesSinceSceneStart())
    r.frameSeconds = e.FrameTimesSinceSceneStart();
  int obstaclesLeft = 0;
  r.movesUsed = static_cast<int>(r.swaps.size());
  if (auto* moves = dynamic_cast<const LevelMoves*>(level)) {
    r.movesUsed = moves->MovesUsed();
    if (moves->ObstaclesLevel) obstaclesLeft = moves->NumObstaclesLeft();
  } else if (auto* obstacles = dynamic_cast<const LevelObstacles*>(level)) {
    r.movesUsed = obstacles->MovesUsed();
    obstaclesLeft = obstacles->NumObstaclesLeft();
  }
  if (!won)
    r.lossReason = dynamic_cast<const LevelTimer*>(level) ? "time_up"
                   : obstaclesLeft > 0                    ? "obstacles_left"
                                                          : "score_short";
  records->Keep(r);
}

}  // namespace Match3
