#include "engine/src/scheduler.h"

#include <algorithm>
#include <exception>

#include "engine/behaviour.h"
#include "engine/scene_object.h"

namespace engine {

Scheduler::~Scheduler() { StopEverything(); }

RoutineHandle Scheduler::Launch(Behaviour& owner, Routine routine, const char* name,
                                std::uint64_t frame, double gameTime) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  auto* e = new Entry{{}, h, &owner, &owner.Object(), name ? name : "", nextId_++, 0, 0};
  ++e->object->routineCount_;
  entries_.push_back(e);
  RoutineHandle handle{e->id};
  ++passDepth_;
  StepEntry(*e, frame, gameTime);
  --passDepth_;
  if (passDepth_ == 0 && dirty_) Compact();
  return handle;
}

bool Scheduler::StepEntry(Entry& e, std::uint64_t frame, double gameTime) {
  auto& p = e.handle.promise();
  p.wait = WaitKind::None;
  e.running = true;
  e.handle.resume();
  e.running = false;
  if (p.error) {
    // Copied out first: Kill destroys the coroutine, and with it the promise that p refers to.
    auto err = p.error;
    p.error = nullptr;
    Kill(e);
    std::rethrow_exception(err);
  }
  // finished is already set when the routine stopped itself during this step; Kill then skips the
  // count and only destroys the coroutine it had to spare before.
  if (e.finished || e.handle.done()) {
    Kill(e);
    return false;
  }
  // A routine stepped in frame 10 at game time 2.0 that waits 0.5 s is due from frame 11 and time
  // 2.5; other waits need only the next frame.
  e.readyFrame = frame + 1;
  e.resumeAt = p.wait == WaitKind::Seconds ? gameTime + p.seconds : gameTime;
  return true;
}

void Scheduler::Kill(Entry& e) {
  if (!e.finished) {
    e.finished = true;
    // Writes to the object, so an object must outlive its unfinished routines.
    --e.object->routineCount_;
    dirty_ = true;
  }
  if (e.running) return;  // destroyed once the current step has returned
  if (e.handle) {
    e.handle.destroy();
    e.handle = {};
  }
}

namespace {
// Frame durations and waits are floats: three frames of 0.1 s add up to a hair
// under a wait of 0.3 s. A wait ends once game time is within this of its end.
constexpr double kWaitSlack = 1e-5;
}  // namespace

void Scheduler::Resume(std::uint64_t frame, double gameTime) {
  ++passDepth_;
  // Taken before the loop so that routines started by a step are left out. Indexing is needed too,
  // as their push_back can move the vector's storage.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Entry* e = entries_[i];
    if (e->finished || frame < e->readyFrame) continue;
    if (e->handle.promise().wait == WaitKind::Seconds && gameTime + kWaitSlack < e->resumeAt)
      continue;
    StepEntry(*e, frame, gameTime);
  }
  --passDepth_;
  if (passDepth_ == 0 && dirty_) Compact();
}

void Scheduler::Compact() {
  dirty_ = false;
  auto it = std::remove_if(entries_.begin(), entries_.end(), [](Entry* e) {
    if (!e->finished) return false;
    if (e->handle) e->handle.destroy();
    delete e;
    return true;
  });
  entries_.erase(it, entries_.end());
}

void Scheduler::Stop(RoutineHandle handle) {
  if (!handle) return;
  // Entries keep their launch order, so their ids rise: the one wanted is
  // found by halves instead of a walk over every routine (a falling piece
  // stops its last move each time it moves again).
  const auto at = std::lower_bound(entries_.begin(), entries_.end(), handle.id,
                                   [](const Entry* e, std::uint64_t id) { return e->id < id; });
  if (at != entries_.end() && (*at)->id == handle.id && !(*at)->finished) Kill(**at);
  if (passDepth_ == 0 && dirty_) Compact();
}

void Scheduler::Stop(Behaviour& owner, const std::string& name) {
  for (auto* e : entries_)
    if (e->owner == &owner && !e->finished && e->name == name) Kill(*e);
  if (passDepth_ == 0 && dirty_) Compact();
}

void Scheduler::StopAll(Behaviour& owner) {
  for (auto* e : entries_)
    if (e->owner == &owner && !e->finished) Kill(*e);
  if (passDepth_ == 0 && dirty_) Compact();
}

void Scheduler::StopAllOf(SceneObject& object) {
  if (object.routineCount_ == 0) return;
  for (auto* e : entries_)
    if (e->object == &object && !e->finished) Kill(*e);
  if (passDepth_ == 0 && dirty_) Compact();
}

void Scheduler::StopEverything() {
  for (auto* e : entries_)
    if (!e->finished) Kill(*e);
  if (passDepth_ == 0) Compact();
}

std::size_t Scheduler::Count() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](Entry* e) { return !e->finished; }));
}

bool Scheduler::IsRunning(const Behaviour& owner, const std::string& name) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](Entry* e) {
    return !e->finished && e->owner == &owner && e->name == name;
  });
}

}  // namespace engine
