/*
 * Runs the bench's commands inside the test process, keeping exit code and both streams, and
 * parses reports into comparable JSON.
 */
#include "tests/tools/simulate/simulate_run.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tools/simulate/simulate.h"

namespace simulate_test {

Outcome RunCommand(std::vector<std::string> args, const std::string& content) {
  const bool merge = !args.empty() && args[0] == "merge";
  // The folders go after the command word, which must stay first, so args must not be empty.
  if (!merge) args.insert(args.begin() + 1, {"--content", content, "--extra", PRICKLE_CONTENT_DIR});
  std::ostringstream out, err;
  Outcome r;
  r.code = simulate::RunSimulate(args, out, err);
  r.out = out.str();
  r.err = err.str();
  return r;
}

std::vector<nlohmann::json> Lines(const Outcome& r) {
  // A failed run is recorded, but parsing goes on with whatever was printed.
  EXPECT_EQ(r.code, 0) << r.err;
  std::vector<nlohmann::json> lines;
  std::istringstream in(r.out);
  for (std::string line; std::getline(in, line);) {
    nlohmann::json j = nlohmann::json::parse(line);
    for (const char* key : {"seconds", "plays_per_second", "moves_per_second", "core_seconds",
                            "plays_per_core_second"})
      j.erase(key);
    lines.push_back(j);
  }
  return lines;
}

}  // namespace simulate_test
