/*
 * Draws run summaries as an SVG picture of three stacked panels and, for the page, sets that
 * picture above a table of the same figures. One Layout is built first from the summaries and
 * fixes the order of levels and bots; the panels take a level's x position and a bot's colour
 * number from it, so a level keeps its column and a bot its colour from the legend to the last
 * panel. Each panel makes its own mapping from value to y, passes its ticks to the shared Axis and
 * then draws its marks. All of it goes into one string stream, so what is written later covers
 * what was written earlier.
 */
#include "tools/simulate/chart_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace simulate {

namespace {

// Measures in SVG units: a panel's plot is 960 - 70 - 20 = 870 wide and 220 high, and kGap holds
// the level names under one panel and the title and key of the next.
constexpr double kWidth = 960, kLeft = 70, kRight = 20, kPanel = 220, kGap = 60, kTop = 50;
const char* const kBotColours[] = {"#1f77b4", "#d62728", "#2ca02c", "#9467bd", "#ff7f0e"};
// Won with 0, 1, 2, 3 stars: 0 stars a slate that no pale background hides.
const char* const kStarColours[] = {"#6c7a89", "#f4d03f", "#f39c12", "#c0392b"};
const char* const kStarNames[] = {"won, 0 stars", "won, 1 star", "won, 2 stars", "won, 3 stars"};

// One decimal, for coordinates and percentages: 12.34 gives "12.3". snprintf stops at the buffer's
// size, so a huge value is cut short, not written past the end.
std::string Num(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.1f", v);
  return b;
}

// Scores are whole points.
std::string Whole(double v) {
  char b[32];
  // Rounds, does not cut: 1234.6 gives "1235".
  std::snprintf(b, sizeof b, "%.0f", v);
  return b;
}

// Works byte by byte, so UTF-8 text passes through unchanged. Quotes stay as they are: use the
// result between tags, not inside a quoted attribute.
std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else if (c == '&')
      out += "&amp;";
    else
      out += c;
  }
  return out;
}

// Levels and bots in the order the run met them.
struct Layout {
  // A name's index here is its column or colour number. LevelOf and BotOf give the list's size for
  // a name they do not find, so pass them only summaries the layout was built from.
  std::vector<std::string> levels, bots;
  double step = 0;
  // The middle of the level's column: with 10 levels step is 87, so level 0 sits at 70 + 43.5 =
  // 113.5.
  double X(size_t level) const { return kLeft + step * (static_cast<double>(level) + 0.5); }
  size_t LevelOf(const Summary& s) const {
    return static_cast<size_t>(std::find(levels.begin(), levels.end(), s.scene) - levels.begin());
  }
  size_t BotOf(const Summary& s) const {
    return static_cast<size_t>(std::find(bots.begin(), bots.end(), s.bot) - bots.begin());
  }
};

// Takes each scene and bot once, at its first appearance, and shares the plot's width evenly among
// the levels.
Layout LayoutOf(const std::vector<Summary>& summaries) {
  Layout l;
  for (const Summary& s : summaries) {
    if (std::find(l.levels.begin(), l.levels.end(), s.scene) == l.levels.end())
      l.levels.push_back(s.scene);
    if (std::find(l.bots.begin(), l.bots.end(), s.bot) == l.bots.end()) l.bots.push_back(s.bot);
  }
  // With no levels the divisor is 1, so step stays finite.
  l.step = (kWidth - kLeft - kRight) / static_cast<double>(std::max<size_t>(1, l.levels.size()));
  return l;
}

// Colours repeat from the sixth bot on: bot 5 has bot 0's colour. The 5 must match the length of
// kBotColours.
const char* BotColour(size_t bot) { return kBotColours[bot % 5]; }

// Draws a panel's title, grid lines with labels, and level names. `top` is the y of the plot's
// upper edge. Ticks arrive with their y already worked out, so linear and logarithmic panels can
// share this. Call it before drawing the marks, or the grid lines cover them.
void Axis(std::ostringstream& svg, const Layout& l, double top, const std::string& title,
          const std::vector<std::pair<double, std::string>>& ticks) {
  svg << "<text x='" << kLeft << "' y='" << top - 12 << "' font-size='15' font-weight='bold'>"
      << Escape(title) << "</text>\n";
  for (const auto& [y, label] : ticks) {
    svg << "<line x1='" << kLeft << "' x2='" << kWidth - kRight << "' y1='" << Num(y) << "' y2='"
        << Num(y) << "' stroke='#e3e3e3'/>\n";
    svg << "<text x='" << kLeft - 6 << "' y='" << Num(y + 4)
        << "' font-size='11' text-anchor='end'>" << Escape(label) << "</text>\n";
  }
  for (size_t i = 0; i < l.levels.size(); ++i) {
    std::string name = l.levels[i];
    // Keeps the labels short: "Level12" is shown as "12", a name without the prefix whole.
    if (name.rfind("Level", 0) == 0) name = name.substr(5);
    svg << "<text x='" << Num(l.X(i)) << "' y='" << Num(top + kPanel + 16)
        << "' font-size='11' text-anchor='middle'>" << Escape(name) << "</text>\n";
  }
}

void WinPanel(std::ostringstream& svg, const Layout& l, const std::vector<Summary>& ss,
              double top) {
  // SVG's y grows downwards, so rate 1 lies at top and rate 0 at top + kPanel; 0.75 lies 55 below
  // top.
  const auto y = [&](double rate) { return top + kPanel * (1 - rate); };
  std::vector<std::pair<double, std::string>> ticks;
  for (int p = 0; p <= 100; p += 20) ticks.push_back({y(p / 100.0), std::to_string(p) + "%"});
  Axis(svg, l, top, "Win rate per level (band: 95% confidence)", ticks);
  for (size_t b = 0; b < l.bots.size(); ++b) {
    std::vector<const Summary*> line;
    for (const Summary& s : ss)
      if (s.bot == l.bots[b]) line.push_back(&s);
    // The points are joined in list order, so they must run from left to right whatever order the
    // summaries came in.
    std::sort(line.begin(), line.end(),
              [&](const Summary* a, const Summary* c) { return l.LevelOf(*a) < l.LevelOf(*c); });
    std::string band, upper, lower, path;
    for (const Summary* s : line) {
      const double x = l.X(l.LevelOf(*s));
      upper += Num(x) + "," + Num(y(s->winRateCi95[1])) + " ";
      path += Num(x) + "," + Num(y(s->winRate)) + " ";
    }
    // The lower edge runs from right to left, so that upper followed by lower goes once round the
    // band; in the same direction the outline would cross itself.
    for (auto it = line.rbegin(); it != line.rend(); ++it)
      lower += Num(l.X(l.LevelOf(**it))) + "," + Num(y((*it)->winRateCi95[0])) + " ";
    svg << "<polygon points='" << upper << lower << "' fill='" << BotColour(b)
        << "' fill-opacity='0.15' stroke='none'/>\n";
    svg << "<polyline points='" << path << "' fill='none' stroke='" << BotColour(b)
        << "' stroke-width='2'/>\n";
    for (const Summary* s : line)
      svg << "<circle cx='" << Num(l.X(l.LevelOf(*s))) << "' cy='" << Num(y(s->winRate))
          << "' r='3.5' fill='" << BotColour(b) << "'><title>" << Escape(s->scene) << " "
          << Escape(s->bot) << ": " << Num(100 * s->winRate) << "%</title></circle>\n";
  }
}

// One stacked bar per level and bot: won with 0, 1, 2, 3 stars from the
// bottom, the rest lost, filled pale in the bot's colour so that the bars of
// one level tell their bots apart; a key names every colour.
void StarPanel(std::ostringstream& svg, const Layout& l, const std::vector<Summary>& ss,
               double top) {
  const auto y = [&](double share) { return top + kPanel * (1 - share); };
  std::vector<std::pair<double, std::string>> ticks;
  for (int p = 0; p <= 100; p += 25) ticks.push_back({y(p / 100.0), std::to_string(p) + "%"});
  Axis(svg, l, top, "Plays by outcome", ticks);
  // The key sits in the strip above the plot: four entries 110 apart from x = 240, which leaves
  // keyX at 680 for the "lost" entry.
  double keyX = kLeft + 170;
  for (int k = 0; k < 4; ++k, keyX += 110)
    svg << "<rect x='" << Num(keyX) << "' y='" << Num(top - 24) << "' width='12' height='12' fill='"
        << kStarColours[k] << "'/><text x='" << Num(keyX + 16) << "' y='" << Num(top - 14)
        << "' font-size='12'>" << kStarNames[k] << "</text>\n";
  svg << "<rect x='" << Num(keyX) << "' y='" << Num(top - 24)
      << "' width='12' height='12' fill='#1f77b4' fill-opacity='0.25' stroke='#1f77b4'/><text x='"
      << Num(keyX + 16) << "' y='" << Num(top - 14)
      << "' font-size='12'>lost (pale, in the bot's colour)</text>\n";
  // A level's bars together take 80% of its column, starting 0.4 step left of its middle; with 2
  // bots and a step of 87 each bar gets 34.8.
  const double barWidth = l.step * 0.8 / static_cast<double>(std::max<size_t>(1, l.bots.size()));
  for (const Summary& s : ss) {
    // The shares below divide by plays, so a summary without plays gets no bar.
    if (s.plays == 0) continue;
    const double x = l.X(l.LevelOf(s)) - l.step * 0.4 + barWidth * static_cast<double>(l.BotOf(s));
    // How much of the bar is stacked so far; each star segment starts where the one before it
    // ended.
    double share = 0;
    const char* colour = BotColour(l.BotOf(s));
    // The pale rectangle has the full height and comes first. The star segments then cover it from
    // the bottom, and what they leave uncovered reads as the lost share.
    svg << "<rect x='" << Num(x) << "' y='" << Num(top) << "' width='" << Num(barWidth - 1)
        << "' height='" << kPanel << "' fill='" << colour << "' fill-opacity='0.25' stroke='"
        << colour << "'><title>" << Escape(s.scene) << " " << Escape(s.bot) << ": lost "
        << Num(100.0 * s.losses / s.plays) << "%</title></rect>\n";
    for (int k = 0; k < 4; ++k) {
      // A share of all plays, unlike StarShares, which divides by wins: 5 of 20 plays make a
      // segment of 0.25, 55 units high.
      const double part = static_cast<double>(s.stars[static_cast<size_t>(k)]) / s.plays;
      svg << "<rect x='" << Num(x) << "' y='" << Num(y(share + part)) << "' width='"
          << Num(barWidth - 1) << "' height='" << Num(kPanel * part) << "' fill='"
          << kStarColours[k] << "'><title>" << Escape(s.scene) << " " << Escape(s.bot) << ": "
          << kStarNames[k] << " " << Num(100 * part) << "%</title></rect>\n";
      share += part;
    }
  }
}

// Scores on a logarithmic scale, for levels from hundreds to tens of thousands.
void ScorePanel(std::ostringstream& svg, const Layout& l, const std::vector<Summary>& ss,
                double top) {
  // Start values that the first scores replace. Scores count as at least 1 because the scale takes
  // their logarithm.
  double lo = 1e9, hi = 1;
  for (const Summary& s : ss) {
    lo = std::min(lo, std::max(1.0, s.scoreP10));
    hi = std::max(hi, s.scoreP90);
  }
  // Whole powers of ten around the scores: a lowest p10 of 300 and a highest p90 of 12000 give a =
  // 2 and c = 5, so ticks from 100 to 100000. The 1e-9 lifts an exact power to the next one (1000
  // gives c = 4), which keeps c above a. Without summaries lo is still 1e9, and min takes hi
  // instead.
  const double a = std::floor(std::log10(std::min(lo, hi))), c = std::ceil(std::log10(hi) + 1e-9);
  const auto y = [&](double score) {
    const double v = std::log10(std::max(1.0, score));
    return top + kPanel * (1 - (v - a) / std::max(1.0, c - a));
  };
  std::vector<std::pair<double, std::string>> ticks;
  for (double e = a; e <= c; ++e) ticks.push_back({y(std::pow(10, e)), Whole(std::pow(10, e))});
  Axis(svg, l, top, "Score spread: p10 to p90, dot at the median", ticks);
  // The bots stand side by side in the middle 60% of the column, each in the centre of its slot:
  // two bots lie 0.15 step left and right of the column's middle.
  const double offset = l.step * 0.6 / static_cast<double>(std::max<size_t>(1, l.bots.size()));
  for (const Summary& s : ss) {
    const double x =
        l.X(l.LevelOf(s)) - l.step * 0.3 + offset * (static_cast<double>(l.BotOf(s)) + 0.5);
    const char* colour = BotColour(l.BotOf(s));
    svg << "<line x1='" << Num(x) << "' x2='" << Num(x) << "' y1='" << Num(y(s.scoreP10))
        << "' y2='" << Num(y(s.scoreP90)) << "' stroke='" << colour << "' stroke-width='3'/>\n";
    svg << "<circle cx='" << Num(x) << "' cy='" << Num(y(s.scoreP50)) << "' r='4' fill='" << colour
        << "'><title>" << Escape(s.scene) << " " << Escape(s.bot) << ": p10 " << Whole(s.scoreP10)
        << ", p50 " << Whole(s.scoreP50) << ", p90 " << Whole(s.scoreP90) << "</title></circle>\n";
  }
}

// The wins' shares of 0 to 3 stars, "10/40/30/20%", as the text report's
// loss shares are shares.
std::string StarShares(const Summary& s) {
  // wins is the divisor below.
  if (s.wins == 0) return "no wins";
  std::string text;
  // Each share is rounded by itself, so the four need not add up to 100: 1, 1, 1 and 0 of 3 wins
  // give "33/33/33/0%".
  for (size_t k = 0; k < 4; ++k) text += (k ? "/" : "") + Whole(100.0 * s.stars[k] / s.wins);
  return text + "%";
}

}  // namespace

// Stacks the panels 280 apart, their tops at 70, 350 and 630 in a picture 900 high. An empty list
// still gives a complete picture, with axes but no marks.
std::string ChartSvg(const std::vector<Summary>& summaries) {
  const Layout l = LayoutOf(summaries);
  const double height = kTop + 3 * (kPanel + kGap) + 10;
  std::ostringstream svg;
  svg << "<svg xmlns='http://www.w3.org/2000/svg' width='" << kWidth << "' height='" << height
      << "' viewBox='0 0 " << kWidth << " " << height
      << "' font-family='sans-serif'>\n<rect width='100%' height='100%' fill='white'/>\n";
  // The legend: one colour per bot.
  double x = kLeft;
  for (size_t b = 0; b < l.bots.size(); ++b) {
    svg << "<rect x='" << Num(x) << "' y='12' width='14' height='14' fill='" << BotColour(b)
        << "'/><text x='" << Num(x + 20) << "' y='24' font-size='13'>bot " << Escape(l.bots[b])
        << "</text>\n";
    x += 130;
  }
  WinPanel(svg, l, summaries, kTop + 20);
  StarPanel(svg, l, summaries, kTop + 20 + kPanel + kGap);
  ScorePanel(svg, l, summaries, kTop + 20 + 2 * (kPanel + kGap));
  svg << "</svg>\n";
  return svg.str();
}

std::string ChartHtml(const std::vector<Summary>& summaries) {
  std::ostringstream html;
  html << "<!DOCTYPE html>\n<html lang='en'><head><meta charset='utf-8'>"
          "<title>Prickle: difficulty curve</title><style>body{font-family:sans-serif;margin:20px}"
          "table{border-collapse:collapse}td,th{border:1px solid #ccc;padding:3px 8px;"
          "text-align:right}</style></head><body>\n<h1>Difficulty curve</h1>\n";
  // Plays and seed are read from the first summary alone, so the sentence holds for the page only
  // when all summaries share them.
  if (!summaries.empty())
    html << "<p>" << summaries[0].plays << " plays per level and bot, seed " << summaries[0].seed
         << ".</p>\n";
  html << ChartSvg(summaries);
  html << "<table><tr><th>level</th><th>bot</th><th>win %</th><th>95% CI</th><th>stars "
          "0/1/2/3 (of wins)</th><th>score p10/p50/p90</th><th>moves</th><th>losses: obstacles "
          "left / score short / time up</th></tr>\n";
  for (const Summary& s : summaries)
    html << "<tr><td>" << Escape(s.scene) << "</td><td>" << Escape(s.bot) << "</td><td>"
         << Num(100 * s.winRate) << "</td><td>" << Num(100 * s.winRateCi95[0]) << " to "
         << Num(100 * s.winRateCi95[1]) << "</td><td>" << StarShares(s) << "</td><td>"
         << Whole(s.scoreP10) << " / " << Whole(s.scoreP50) << " / " << Whole(s.scoreP90)
         << "</td><td>" << Num(s.movesUsedMean) << "</td><td>"
         << Whole(100 * LossShare(s, LossReason::ObstaclesLeft)) << "% / "
         << Whole(100 * LossShare(s, LossReason::ScoreShort)) << "% / "
         << Whole(100 * LossShare(s, LossReason::TimeUp)) << "%</td></tr>\n";
  // The closing body tag is what AddLevelMapsToReport looks for in a report file, so keep it if
  // this line changes.
  html << "</table>\n</body></html>\n";
  return html.str();
}

}  // namespace simulate
