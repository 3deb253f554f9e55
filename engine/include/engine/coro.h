#pragma once

// One place that knows where the coroutine machinery lives: the standard
// header on current compilers, the experimental one on the older library the
// browser build uses.
#if __has_include(<coroutine>) && !defined(PRICKLE_FORCE_EXPERIMENTAL_COROUTINE)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::coro
#endif
