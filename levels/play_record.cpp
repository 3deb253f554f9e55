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

void KeepFinishedPlay(Hud& hud, bool won) {
  engine::Engine& e = hud.GetEngine();
  if (!e.GetPlayRecords()) return;
  const int stars = won ? hud.StarIndex() : 0;
  // A win shown inside the winning swap (its own match took the last
  // obstacle, the board still) comes before the swap's move is counted and
  // the rest of its pieces scored: the play is read once the step is done,
  // as the bench reads its plays. Two outcomes shown in one step (a win and
  // the last move) are one play.
  e.AtEndOfStep(&hud, [&e, ref = engine::Ref<Hud>(&hud), won, stars] {
    engine::PlayRecords* records = e.GetPlayRecords();
    Hud* shown = ref.Get();
    if (!records || !shown) return;
    const GameGrid* grid = OnObject<GameGrid>(*shown, "GameGrid");
    const Level* level = OnObject<Level>(*shown, "Level");
    if (!grid || !level) return;
    engine::PlayRecord r;
    r.scene = e.ActiveSceneName();
    r.randomState = e.RandomStateAtSceneStart();
    r.swaps = grid->TakenSwaps();
    r.won = won;
    r.score = level->CurrentScore();
    r.stars = stars;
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
  });
}

}  // namespace Match3
