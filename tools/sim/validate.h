#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace sim {

// Compiles every scene of the content folder's scene list and every template
// under its templates/ folder, printing each problem on `out` and a summary
// line last. Returns the number of problems.
int ValidateContent(const std::string& contentDir, const std::vector<std::string>& extraDirs,
                    std::ostream& out);

}  // namespace sim
