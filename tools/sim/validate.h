#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace sim {

// Compiles every scene of the content folder's scene list and every template
// under its templates/ folder, then checks the scenes' design (design_lint.h),
// printing each problem and finding on `out` and a summary line last.
// Returns the number of problems and design errors (warnings not counted).
int ValidateContent(const std::string& contentDir, const std::vector<std::string>& extraDirs,
                    std::ostream& out);

}  // namespace sim
