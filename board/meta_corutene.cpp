#include "board/meta_corutene.h"

#include <string>
#include <vector>

#include "board/game_grid.h"
#include "engine/log.h"
#include "engine/scene_object.h"

namespace Match3 {

void MetaCorutene::IsMatching() {
  if (isWork) {
    StopRoutine(_armed);
    isWork = false;
  }
  // The countdown takes its length from `time` in its first step, which runs
  // inside this call; only then does `time` become `timeControl`.
  _armed = StartRoutine(MetaCoruteneCore(), "MetaCoruteneCore");
  time = timeControl;
}

void MetaCorutene::MetaCor() { StartRoutine(MetaCoruteneCore(), "MetaCoruteneCore"); }

void MetaCorutene::IsFilling0() { StartRoutine(MetaCoruteneCore(), "MetaCoruteneCore"); }

void MetaCorutene::InstanceMetaCorObj() {
  // Take the list first: a destroyed child leaves the children at once.
  const std::vector<engine::SceneObject*> children(Object().Children().begin(),
                                                   Object().Children().end());
  const int count = static_cast<int>(children.size());
  for (int i = 0; i <= count; ++i) {
    if (GetLog().Enabled()) LogLine("i=" + std::to_string(i));
    if (i < count) Destroy(children[static_cast<size_t>(i)]);
  }
}

engine::Routine MetaCorutene::MetaCoruteneCore() {
  isWork = true;
  co_await engine::Seconds{time};
  if (GetLog().Enabled()) LogLine("Metacorutene Final");
  if (GameGrid* grid = gameGrid.Get()) grid->clue();
  isWork = false;
}

void MetaCoruteneObj::OnSceneReady() { StartRoutine(MarkerRoutine(), "MetaCoruteneObj"); }

engine::Routine MetaCoruteneObj::MarkerRoutine() {
  if (GetLog().Enabled()) LogLine("cor start1");
  co_await engine::Seconds{time};
  engine::SceneObject* gridObject = Find("GameGrid");
  if (!gridObject) co_return;
  if (GameGrid* grid = gridObject->GetBehaviour<GameGrid>()) grid->clue();
}

}  // namespace Match3
