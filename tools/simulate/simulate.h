#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace simulate {

// The level designer's simulator:
//   simulate --content DIR --scene NAME [--plays N] [--seed S] [--bot random|greedy]
//            [--jobs J] [--json] [--extra-content DIR]...
//   simulate --all ...   every level of the scene list, one line each
// `args` may start with the word "simulate". The report goes to `out`;
// problems and the progress bar to `err`. Returns the exit code: 0 done,
// 1 a scene would not load or is not a level, 2 a usage mistake.
// game::RegisterGameTypes() must have run.
int RunSimulate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace simulate
