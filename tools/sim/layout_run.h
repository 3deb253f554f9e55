#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace sim {

// prickle-sim layout: loads every scene of the content folder's list (or only
// `onlyScene`) on each phone and tablet screen in each language, as it starts
// and with each card or panel it can show (a win, a loss, the pause panel, a
// dialog's whole text), and prints every layout fault (layout_lint.h) as
// "SCENE WxH LANG STATE: OBJECT PATH: error|warning: WHAT", then a summary.
// Returns the number of errors; a scene that does not load counts as one.
int LintLayoutOfContent(const std::string& contentDir, const std::vector<std::string>& extraDirs,
                        const std::string& onlyScene, std::ostream& out);

}  // namespace sim
