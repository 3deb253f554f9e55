/*
 * Gathers set-up steps during static initialization, then main runs them by rank before any test.
 */
#include "tests/support/test_main.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/registry.h"

namespace testsupport {
namespace {

struct Step {
  int rank;
  std::function<void()> run;
};

// Built on first call, so static SuiteSetUp objects in other files can register whatever the
// initialization order.
std::vector<Step>& Steps() {
  static std::vector<Step> steps;
  return steps;
}

}  // namespace

SuiteSetUp::SuiteSetUp(std::function<void()> step, int rank) {
  Steps().push_back({rank, std::move(step)});
}

}  // namespace testsupport

// The one main of every test program.
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  auto& steps = testsupport::Steps();
  // Stable, so steps of equal rank keep their registration order.
  std::stable_sort(steps.begin(), steps.end(),
                   [](const auto& a, const auto& b) { return a.rank < b.rank; });
  for (auto& step : steps) step.run();
  engine::GlobalRegistry().Finalize();
  return RUN_ALL_TESTS();
}
