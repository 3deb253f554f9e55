#pragma once

#include <string>
#include <vector>

#include "tools/simulate/summary.h"

namespace simulate {

// The map's difficulty curve as one self-contained picture: the win rate
// per level with its 95% band, one line per bot; the star shares of the
// plays; the score spread (p10 to p90 around the median). No scripts, fonts
// or files from elsewhere, so it opens anywhere without a network.
// Text made safe inside a page or picture (<, > and &).
std::string Escape(const std::string& text);

std::string ChartSvg(const std::vector<Summary>& summaries);
// The same picture in a page, with the figures as a table under it.
std::string ChartHtml(const std::vector<Summary>& summaries);

}  // namespace simulate
