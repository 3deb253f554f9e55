#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace sim {

// Compiles every scene of the content folder's scene list and every template
// under its templates/ folder, then checks the scenes' design (design_lint.h),
// printing each problem and finding on `out` and a summary line last.
// Returns the number of problems and design errors (warnings not counted);
// with `errors`, puts each of their lines there too.
int ValidateContent(const std::string& contentDir, const std::vector<std::string>& extraDirs,
                    std::ostream& out, std::vector<std::string>* errors = nullptr);

}  // namespace sim
