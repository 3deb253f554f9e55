#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace simulate {

// The level designer's bench, three commands (usage in README.md):
//   simulate --scene NAME | --all ...  plays levels many times and reports
//   tune --scene NAME --win-rate R ... suggests a level's numbers
//   merge REPORT.json...               joins the reports of a run's shards
// `args` starts with the command word (no word: simulate). Reports go to
// `out`; problems and the progress bar to `err`. Returns the exit code: 0
// done, 1 a scene would not load, is not a level, or a file could not be
// read or written, 2 a usage mistake. game::RegisterGameTypes() must have run.
int RunSimulate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace simulate
