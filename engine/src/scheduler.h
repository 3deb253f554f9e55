#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/pooled.h"
#include "engine/routine.h"

namespace engine {

class Behaviour;
class SceneObject;

// The engine's timed routines. A routine runs its first step when started,
// then resumes between frames once its wait is over.
class Scheduler {
public:
  ~Scheduler();
  RoutineHandle Launch(Behaviour& owner, Routine routine, const char* name, std::uint64_t frame,
                       double gameTime);
  // Resumes every routine that was waiting before this frame and whose wait
  // is over. Routines started during the pass wait for the next frame.
  void Resume(std::uint64_t frame, double gameTime);
  void Stop(RoutineHandle handle);
  void Stop(Behaviour& owner, const std::string& name);
  void StopAll(Behaviour& owner);
  void StopAllOf(SceneObject& object);
  void StopEverything();
  std::size_t Count() const;
  bool IsRunning(const Behaviour& owner, const std::string& name) const;

private:
  struct Entry : Pooled {
    Routine::Handle handle;
    Behaviour* owner;
    SceneObject* object;
    std::string name;
    std::uint64_t id;
    std::uint64_t readyFrame;
    double resumeAt;
    bool running = false;
    bool finished = false;  // done or stopped
  };
  // Runs one step; returns false when the routine is over.
  bool StepEntry(Entry& e, std::uint64_t frame, double gameTime);
  void Kill(Entry& e);
  void Compact();

  std::vector<Entry*> entries_;  // in launch order, so by rising id
  std::uint64_t nextId_ = 1;
  int passDepth_ = 0;
  bool dirty_ = false;
};

}  // namespace engine
