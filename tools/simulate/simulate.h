#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace simulate {

// What validate finds wrong in a content folder: its error lines, each
// "file: where: what" (warnings left out).
using ContentCheck = std::function<std::vector<std::string>(
    const std::string& contentDir, const std::vector<std::string>& extraDirs)>;

// The level designer's bench, three commands (usage in README.md):
//   simulate --scene NAME | --all ...  plays levels many times and reports
//   tune --scene NAME --win-rate R ... suggests a level's numbers
//   merge REPORT.json...               joins the reports of a run's shards
// `args` starts with the command word (no word: simulate). Reports go to
// `out`; problems and the progress bar to `err`. With `check`, simulate and
// tune refuse a level whose scene file it finds errors in (or content whose
// templates or scene list it does) unless --force is given. Returns the exit
// code: 0 done, 1 a scene would not load, is not a level, is refused, or a
// file could not be read or written, 2 a usage mistake or no content folder.
// game::RegisterGameTypes() must have run.
int RunSimulate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                const ContentCheck& check = nullptr);

// The errors of `errors` that bear on a level with that scene file: its
// own, and those of files that are no scene (templates, the scene list).
std::vector<std::string> ErrorsOfLevel(const std::vector<std::string>& errors,
                                       const std::string& sceneFile);

}  // namespace simulate
