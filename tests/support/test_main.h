#pragma once

#include <functional>

namespace testsupport {

// A suite's own set-up before its tests run (its test behaviour types, a
// library it needs open): one static SuiteSetUp per step. Steps run in the
// order of `rank` (the game's own types first), and the type registry is
// settled after all of them.
struct SuiteSetUp {
  explicit SuiteSetUp(std::function<void()> step, int rank = 0);
};

constexpr int kGameTypesRank = -1;

}  // namespace testsupport
