#pragma once

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/routine.h"

namespace Match3 {

class GameGrid;

// The board's idle timer. The grid arms it whenever the board comes to rest
// or the player makes a move; a countdown that runs out undisturbed asks the
// grid for a hint (or, on a board without moves, a reset).
class MetaCorutene : public engine::Behaviour {
public:
  // The first countdown of a scene lasts `time`; every arming then copies
  // `timeControl` into it, so later countdowns last `timeControl`.
  float time = 3;
  float timeControl = 5;

private:
  bool isWork = false;

public:
  engine::Ref<GameGrid> gameGrid;

  // Arms the watchdog: cancels the countdown of the previous arming if it is
  // still running and starts a new one.
  void IsMatching();
  // Each start one more countdown without cancelling anything and without
  // touching `time`.
  void MetaCor();
  void IsFilling0();
  // Removes every child of the watchdog's object.
  void InstanceMetaCorObj();
  engine::Routine MetaCoruteneCore();

  bool IsWork() const { return isWork; }

private:
  engine::RoutineHandle _armed;  // the countdown of the last arming
};

// A marker a designer drops into a scene: once the scene is built it waits
// `time` seconds and runs the hint search of the board named "GameGrid". On a
// tutorial board this is the only way to a hint.
class MetaCoruteneObj : public engine::Behaviour {
public:
  float time = 0;

private:
  [[maybe_unused]] float timeLive = 0;  // declared by the design; nothing uses it

public:
  void OnSceneReady() override;
  engine::Routine MarkerRoutine();
};

}  // namespace Match3
