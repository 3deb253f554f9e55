#pragma once

// Timed routines: coroutines a behaviour starts, which wait for the next frame
// or for some seconds of game time.

#include <cstdint>
#include <exception>
#include <utility>

#include "engine/coro.h"
#include "engine/pooled.h"

namespace engine {

// What a timed routine is waiting for between its steps.
enum class WaitKind { None, Frame, Seconds };

// `co_await NextFrame();` resumes in the next frame, also while the time scale
// is 0. `co_await Seconds(t);` resumes once t seconds of game time have passed,
// so it stands still while the game is paused.
struct NextFrame {};
struct Seconds {
  // A real constructor: older compilers do not make aggregates from (t).
  constexpr explicit Seconds(float s) : seconds(s) {}
  float seconds;
};

// The return type of a timed routine. A routine does nothing until it is
// started with Behaviour::StartRoutine, which runs its first step at once.
// Write routines as member functions (never as capturing lambdas: the capture
// would die before the routine ends).
class Routine {
public:
  // The frame of a routine (a piece's move, a fade) lives in pooled storage
  // like the objects that start it.
  struct promise_type : Pooled {
    WaitKind wait = WaitKind::None;
    float seconds = 0;
    std::exception_ptr error;

    Routine get_return_object() {
      return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
    }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    coro::suspend_always await_transform(NextFrame) {
      wait = WaitKind::Frame;
      return {};
    }
    coro::suspend_always await_transform(Seconds s) {
      wait = WaitKind::Seconds;
      seconds = s.seconds;
      return {};
    }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  // Hands the coroutine over to the scheduler.
  Handle Release() { return std::exchange(handle_, {}); }
  bool IsValid() const { return static_cast<bool>(handle_); }

private:
  Handle handle_;
};

// Names a started routine so its owner can stop it. 0 means none.
struct RoutineHandle {
  std::uint64_t id = 0;
  bool IsValid() const { return id != 0; }
  explicit operator bool() const { return id != 0; }
  friend bool operator==(RoutineHandle a, RoutineHandle b) { return a.id == b.id; }
};

}  // namespace engine
