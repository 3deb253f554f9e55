/*
 * Condenses the plays of each level into counts per cell and per move, and adds them as inline SVG
 * charts and a table to an existing HTML report. Data runs one way: MapsOf turns a task's results
 * into a LevelMaps, LevelMapsHtml draws it, and AddLevelMapsToReport calls both and splices the
 * section into the page. The drawing functions read nothing but the LevelMaps and rely on the form
 * MapsOf gives it: scores in ascending order, cell counts row by row, and curve points as p10,
 * p50, p90.
 */
#include "tools/simulate/heat_map.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "board/piece_types.h"
#include "tools/simulate/chart_report.h"
#include "tools/simulate/options.h"
#include "tools/simulate/summary.h"

namespace simulate {

namespace {

using Match3::PieceType;

// The obstacles neighbouring clears hit and break; stumps and holes stay.
bool IsObstacle(int kind) {
  // An obstacle kind needs a case here and in ObstacleName: without this one it is not counted as
  // left over, without the other it is listed as "?".
  switch (static_cast<PieceType>(kind)) {
    case PieceType::Bubble:
    case PieceType::Stone:
    case PieceType::Stone2:
    case PieceType::WoodBox:
    case PieceType::WoodBox2:
      return true;
    default:
      return false;
  }
}

// What a designer calls each obstacle.
const char* ObstacleName(int kind) {
  switch (static_cast<PieceType>(kind)) {
    case PieceType::Bubble:
      return "bubble";
    case PieceType::Stone:
      return "stone (2 hits)";
    case PieceType::Stone2:
      return "stone (3 hits)";
    case PieceType::WoodBox:
      return "wooden box";
    case PieceType::WoodBox2:
      return "wooden box (row clears only)";
    default:
      return "?";
  }
}

// Rounds to the nearest whole number, halves away from zero: 2.5 gives "3".
std::string Whole(double v) { return std::to_string(std::llround(v)); }

// Four significant digits: 123.456 gives "123.5". From 10000 up this turns to exponent form, so
// the score figures go through Whole instead.
std::string Num(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4g", v);
  return text;
}

// White to deep red as the share goes from 0 to 1.
std::string Heat(double share) {
  // Keeps both channels below within two hex digits.
  share = std::clamp(share, 0.0, 1.0);
  // Red stays at f5 while green and blue fall: share 0 gives #f5f5f0, 0.5 gives #f59185, 1 gives
  // #f52d19.
  const int g = static_cast<int>(std::lround(245 - 200 * share));
  const int b = static_cast<int>(std::lround(240 - 215 * share));
  char text[16];
  std::snprintf(text, sizeof text, "#f5%02x%02x", g, b);
  return text;
}

// The distance from one cell to the next; the squares are drawn one unit smaller, which leaves a
// gap between them.
constexpr int kCell = 30;
constexpr int kChartWidth = 420, kChartHeight = 260;

// A board of counts: one square per cell, darker for more, with its key.
std::string HeatSvg(const LevelMaps& m, const std::vector<long long>& counts, double per,
                    const std::string& title, const std::string& unit) {
  // Shades are relative to the fullest cell of this one map, so they cannot be compared between
  // maps. The printed figures can: they are counts divided by `per`, the plays or lost plays
  // behind them.
  long long most = 0;
  for (long long c : counts) most = std::max(most, c);
  // At least 260 plus margin, so that the key's eleven squares of 20 units fit under a narrow
  // board. The extra 96 of height hold the title above the cells and the key below them.
  const int w = std::max(m.width * kCell, 260) + 20, h = m.height * kCell + 96;
  std::ostringstream svg;
  svg << "<svg width='" << w << "' height='" << h << "' font-family='sans-serif' font-size='12'>";
  svg << "<text x='10' y='16' font-size='14' font-weight='bold'>" << Escape(title) << "</text>";
  for (int y = 0; y < m.height; ++y)
    for (int x = 0; x < m.width; ++x) {
      // Row by row, as MapsOf fills the counts: on a board 8 wide, cell 3,2 is index 19.
      const long long c = counts[static_cast<size_t>(y * m.width + x)];
      const double value = per > 0 ? c / per : 0;
      // If all counts are zero, so is `most`, and the cells take the palest colour instead of
      // dividing by it.
      svg << "<rect x='" << 10 + x * kCell << "' y='" << 26 + y * kCell << "' width='" << kCell - 1
          << "' height='" << kCell - 1 << "' fill='" << Heat(most ? double(c) / most : 0)
          << "' stroke='#ccc'><title>cell " << x << "," << y << ": " << Num(value) << " "
          << Escape(unit) << "</title></rect>";
    }
  // The key: the scale from none to the most of any cell.
  const int keyTop = 36 + m.height * kCell;
  for (int i = 0; i <= 10; ++i)
    svg << "<rect x='" << 10 + i * 20 << "' y='" << keyTop << "' width='20' height='12' fill='"
        << Heat(i / 10.0) << "'/>";
  svg << "<text x='10' y='" << keyTop + 28 << "'>0</text><text x='230' y='" << keyTop + 28
      << "' text-anchor='end'>" << Num(per > 0 ? most / per : 0) << "</text>";
  svg << "<text x='10' y='" << keyTop + 46 << "'>key: " << Escape(unit) << " per cell</text>";
  svg << "</svg>";
  return svg.str();
}

// Obstacles left over the moves: the median with its p10-p90 band.
std::string CurveSvg(const LevelMaps& m) {
  const int left = 50, top = 28, right = 20, bottom = 56;
  // The margins leave a plot of 350 by 176 units.
  const int pw = kChartWidth - left - right, ph = kChartHeight - top - bottom;
  // Starts at 1 so that a curve of zeros still has a scale to divide by. Looking at p90, index 2,
  // is enough, as it is the highest of the three.
  double most = 1;
  for (const auto& p : m.obstacleCurve) most = std::max(most, p[2]);
  const size_t n = m.obstacleCurve.size();
  // Point 0 lies on the left axis and the last one on the right edge: with 21 points, move 10 is
  // at 50 + 175 = 225. A single point stays at the left, since n - 1 would be a zero divisor.
  const auto X = [&](size_t i) { return left + (n > 1 ? pw * double(i) / double(n - 1) : 0.0); };
  const auto Y = [&](double v) { return top + ph * (1 - v / most); };
  std::ostringstream svg;
  svg << "<svg width='" << kChartWidth << "' height='" << kChartHeight
      << "' font-family='sans-serif' font-size='12'>";
  svg << "<text x='10' y='16' font-size='14' font-weight='bold'>Obstacles left over the "
         "moves</text>";
  std::string upper, lower, median;
  for (size_t i = 0; i < n; ++i) {
    upper += Num(X(i)) + "," + Num(Y(m.obstacleCurve[i][2])) + " ";
    median += (i ? "L" : "M") + Num(X(i)) + "," + Num(Y(m.obstacleCurve[i][1])) + " ";
  }
  // The test comes before the decrement, so the unsigned index runs from n - 1 to 0 and stops
  // without wrapping. Going backwards lets the lower edge close the outline that the upper one
  // began.
  for (size_t i = n; i-- > 0;) lower += Num(X(i)) + "," + Num(Y(m.obstacleCurve[i][0])) + " ";
  svg << "<polygon points='" << upper << lower << "' fill='#f4a582' fill-opacity='0.5'/>";
  svg << "<path d='" << median << "' fill='none' stroke='#b2182b' stroke-width='2'/>";
  // The goal: no obstacle left.
  svg << "<line x1='" << left << "' x2='" << left + pw << "' y1='" << Num(Y(0)) << "' y2='"
      << Num(Y(0)) << "' stroke='#1a9850' stroke-width='2' stroke-dasharray='6,3'/>";
  svg << "<text x='" << left + 4 << "' y='" << Num(Y(0) - 4)
      << "' fill='#1a9850'>target: 0 left</text>";
  // The line needs a limit that lies on the axis, whose last move is n - 1. Testing for a positive
  // limit first keeps a negative one out of the cast to size_t.
  if (m.numbers.kind != LevelNumbers::Kind::Timer && m.numbers.limit > 0 &&
      static_cast<size_t>(m.numbers.limit) < n) {
    const double x = X(static_cast<size_t>(m.numbers.limit));
    svg << "<line x1='" << Num(x) << "' x2='" << Num(x) << "' y1='" << top << "' y2='" << top + ph
        << "' stroke='#555' stroke-dasharray='4,3'/><text x='" << Num(x - 4) << "' y='" << top + 12
        << "' text-anchor='end' fill='#555'>move limit " << m.numbers.limit << "</text>";
  }
  svg << "<line x1='" << left << "' x2='" << left << "' y1='" << top << "' y2='" << top + ph
      << "' stroke='#333'/><line x1='" << left << "' x2='" << left + pw << "' y1='" << top + ph
      << "' y2='" << top + ph << "' stroke='#333'/>";
  svg << "<text x='" << left - 6 << "' y='" << top + 4 << "' text-anchor='end'>" << Num(most)
      << "</text><text x='" << left - 6 << "' y='" << top + ph + 4
      << "' text-anchor='end'>0</text>";
  svg << "<text x='" << left << "' y='" << top + ph + 16 << "'>0</text><text x='" << left + pw
      << "' y='" << top + ph + 16 << "' text-anchor='end'>" << (n ? n - 1 : 0) << "</text>";
  svg << "<text x='" << left + pw / 2 << "' y='" << top + ph + 16
      << "' text-anchor='middle'>moves made</text>";
  svg << "<text x='10' y='" << kChartHeight - 8
      << "'>key: line the median play, band p10 to p90 (obstacles)</text>";
  svg << "</svg>";
  return svg.str();
}

// Every play's score, with the star thresholds and the best 5% marked.
std::string ScoresSvg(const LevelMaps& m) {
  const int left = 50, top = 28, right = 20, bottom = 56, bins = 30;
  const int pw = kChartWidth - left - right, ph = kChartHeight - top - bottom;
  // The scale ends 10% past the three-star score, or at the best score if that is higher; back()
  // is the best because MapsOf sorted the scores. The minimum of 1 keeps the divisions by `high`
  // defined.
  double high = m.numbers.score3Star * 1.1;
  if (!m.scores.empty()) high = std::max(high, double(m.scores.back()));
  high = std::max(high, 1.0);
  std::vector<int> counts(bins, 0);
  // With high at 3000, a score of 1500 goes into bin 15. A score equal to high would come out as
  // bin 30, one past the end, so min puts it into bin 29.
  for (int s : m.scores) ++counts[std::min(bins - 1, static_cast<int>(bins * s / high))];
  // At least 1, so that bar heights can be divided by it when there are no plays.
  const int most = std::max(1, *std::max_element(counts.begin(), counts.end()));
  const auto X = [&](double score) { return left + pw * score / high; };
  std::ostringstream svg;
  svg << "<svg width='" << kChartWidth << "' height='" << kChartHeight
      << "' font-family='sans-serif' font-size='12'>";
  svg << "<text x='10' y='16' font-size='14' font-weight='bold'>Scores of the plays</text>";
  for (int b = 0; b < bins; ++b) {
    const double h = ph * double(counts[b]) / most;
    // A bin turns blue when its right edge lies more than half a unit right of the lowest of the
    // best 5%. The bin that score falls into can therefore be blue and still hold some lower
    // scores.
    const bool best = X(high * (b + 1) / bins) > X(m.bestFivePercentFloor) + 0.5;
    svg << "<rect x='" << Num(left + pw * double(b) / bins) << "' y='" << Num(top + ph - h)
        << "' width='" << Num(double(pw) / bins - 1) << "' height='" << Num(h) << "' fill='"
        << (best ? "#4393c3" : "#bbb") << "'/>";
  }
  const int stars[3] = {m.numbers.score1Star, m.numbers.score2Star, m.numbers.score3Star};
  for (int i = 0; i < 3; ++i) {
    // A threshold of 0 or less gets no line.
    if (stars[i] <= 0) continue;
    const double x = X(stars[i]);
    svg << "<line x1='" << Num(x) << "' x2='" << Num(x) << "' y1='" << top << "' y2='" << top + ph
        << "' stroke='#d6604d' stroke-width='2' stroke-dasharray='5,3'/>";
    // Each label sits 14 units below the one before, so that thresholds close together stay
    // readable.
    svg << "<text x='" << Num(x + 3) << "' y='" << top + 24 + 14 * i << "' fill='#b2182b'>" << i + 1
        << "★ " << stars[i] << "</text>";
  }
  svg << "<line x1='" << left << "' x2='" << left + pw << "' y1='" << top + ph << "' y2='"
      << top + ph << "' stroke='#333'/>";
  svg << "<text x='" << left << "' y='" << top + ph + 16 << "'>0</text><text x='" << left + pw
      << "' y='" << top + ph + 16 << "' text-anchor='end'>" << Whole(high) << "</text>";
  svg << "<text x='" << left + pw / 2 << "' y='" << top + ph + 16
      << "' text-anchor='middle'>score (points)</text>";
  svg << "<text x='" << left - 6 << "' y='" << top + 4 << "' text-anchor='end'>" << most
      << "</text><text x='" << left - 6 << "' y='" << top + ph + 4
      << "' text-anchor='end'>0</text>";
  svg << "<text x='10' y='" << kChartHeight - 8
      << "'>key: plays per bin; blue the best 5%; dashed the star thresholds</text>";
  svg << "</svg>";
  return svg.str();
}

}  // namespace

// Gathers the counts in one pass over the plays, then derives the curve, the best 5% and the
// attempts per success. A play that is neither won nor decided still counts among the plays,
// scores and curve, but not as a loss.
LevelMaps MapsOf(const PlayTask& task, const std::vector<PlayResult>& plays,
                 const LevelNumbers& numbers) {
  LevelMaps m;
  m.scene = task.setup.scene;
  m.bot = BotName(task.setup.bot.kind);
  m.numbers = numbers;
  // The first play that recorded a board sets the size for all; the height follows from its cell
  // count, 72 kinds at width 8 giving 9.
  for (const PlayResult& r : plays)
    if (r.boardWidth > 0) {
      m.width = r.boardWidth;
      m.height = static_cast<int>(r.endKinds.size()) / r.boardWidth;
      break;
    }
  const size_t cells = static_cast<size_t>(m.width * m.height);
  m.movesPerCell.assign(cells, 0);
  m.leftAtLossPerCell.assign(cells, 0);
  std::vector<std::vector<double>> leftAfter;  // by move number, one per play
  size_t longest = 0;
  for (const PlayResult& r : plays) longest = std::max(longest, r.moves.size());
  // One slot more than the longest play has moves, as slot 0 is the board before any move.
  leftAfter.resize(longest + 1);
  for (const PlayResult& r : plays) {
    ++m.plays;
    if (r.won) ++m.wins;
    const bool lost = r.decided && !r.won;
    if (lost) ++m.losses;
    m.scores.push_back(r.score);
    const auto at = [&](int x, int y) { return static_cast<size_t>(y * m.width + x); };
    for (const PlayedMove& p : r.moves)
      if (p.move.bx < m.width && p.move.by < m.height) {
        // A swap counts at both of its cells, so the map's total is twice the number of swaps
        // counted.
        ++m.movesPerCell[at(p.move.ax, p.move.ay)];
        ++m.movesPerCell[at(p.move.bx, p.move.by)];
      }
    // One index serves both the play's end board and the counts, so a board of another size is
    // left out.
    if (lost && r.endKinds.size() == cells)
      for (size_t c = 0; c < cells; ++c)
        if (IsObstacle(r.endKinds[c])) {
          ++m.leftAtLossPerCell[c];
          ++m.kindsLeftAtLoss[ObstacleName(r.endKinds[c])];
        }
    // Before the first move the board holds what the last count says plus
    // what the first move broke.
    int last = r.moves.empty()
                   ? 0
                   : r.moves[0].obstaclesLeft + static_cast<int>(r.moves[0].obstaclesBroken);
    // If the first move broke 2 and left 5, slot 0 gets 7.
    leftAfter[0].push_back(last);
    // A play that ended early carries its last count on to the longest play's end: 5, 3 with
    // longest at 4 becomes 5, 3, 3, 3. Each move number thus has one value per play; otherwise the
    // later part of the curve would speak for the long plays alone.
    for (size_t i = 1; i <= longest; ++i) {
      if (i <= r.moves.size()) last = r.moves[i - 1].obstaclesLeft;
      leftAfter[i].push_back(last);
    }
  }
  for (const std::vector<double>& v : leftAfter)
    m.obstacleCurve.push_back({Percentile(v, 0.1), Percentile(v, 0.5), Percentile(v, 0.9)});
  // Both the best 5% below and the scale in ScoresSvg need ascending order.
  std::sort(m.scores.begin(), m.scores.end());
  if (!m.scores.empty()) {
    // 5% rounded up: 100 plays give 5, 101 give 6, and 7 give 1.
    const size_t best = std::max<size_t>(1, (m.scores.size() + 19) / 20);
    double sum = 0;
    for (size_t i = m.scores.size() - best; i < m.scores.size(); ++i) sum += m.scores[i];
    m.bestFivePercentFloor = m.scores[m.scores.size() - best];
    m.bestFivePercentMean = sum / double(best);
  }
  if (m.wins > 0) {
    const std::array<double, 2> band = WilsonInterval(m.wins, m.plays);
    m.attemptsPerSuccess = double(m.plays) / m.wins;
    // Attempts are one over the win rate, so the ends of the band swap: the higher rate gives the
    // fewer attempts. 20 wins in 80 plays are 4 attempts per success. A second value of 0 stands
    // for no upper bound, and LevelMapsHtml prints it as infinity.
    m.attemptsBand = {1 / band[1], band[0] > 0 ? 1 / band[0] : 0};
  }
  return m;
}

std::string LevelMapsHtml(const std::vector<LevelMaps>& maps) {
  std::ostringstream html;
  html << "<h2>Where each level is won and lost</h2>\n";
  for (const LevelMaps& m : maps) {
    // Without a width there are no cells to draw, so the whole level is left out, its table
    // included.
    if (m.width == 0) continue;
    html << "<h3>" << Escape(m.scene) << " — " << Escape(m.bot) << " bot, " << m.plays
         << " plays</h3>\n<div style='display:flex;flex-wrap:wrap;gap:16px'>";
    html << HeatSvg(m, m.movesPerCell, m.plays, "Moves made per cell", "swaps per play");
    // A level without obstacles gets no obstacle charts.
    bool obstacles = !m.kindsLeftAtLoss.empty();
    // A p90 above zero at one move is enough, so a level whose obstacles were cleared in every
    // play still gets its curve.
    for (const auto& p : m.obstacleCurve) obstacles = obstacles || p[2] > 0;
    if (obstacles && m.losses > 0)
      html << HeatSvg(m, m.leftAtLossPerCell, m.losses, "Obstacles left at a loss",
                      "obstacles per lost play");
    if (obstacles) html << CurveSvg(m);
    html << ScoresSvg(m) << "</div>\n";
    html << "<table><tr><th>attempts per success</th><th>95% band</th><th>best 5%: lowest "
            "score</th><th>best 5%: mean score</th><th>obstacles left at a loss, by kind (per "
            "lost play)</th></tr><tr><td>";
    if (m.wins > 0)
      html << Num(m.attemptsPerSuccess) << "</td><td>" << Num(m.attemptsBand[0]) << " – "
           << (m.attemptsBand[1] > 0 ? Num(m.attemptsBand[1]) : "∞");
    else
      html << "no win</td><td>–";
    html << "</td><td>" << Whole(m.bestFivePercentFloor) << "</td><td>"
         << Whole(m.bestFivePercentMean) << "</td><td>";
    if (m.kindsLeftAtLoss.empty()) html << (m.losses ? "none" : "no loss");
    bool first = true;
    for (const auto& [kind, count] : m.kindsLeftAtLoss) {
      // A kind enters this map only through a lost play, so losses is at least 1 here.
      html << (first ? "" : "<br>") << Escape(kind) << " " << Num(double(count) / m.losses);
      first = false;
    }
    html << "</td></tr></table>\n";
  }
  return html.str();
}

// tasks and results run in parallel: results[t] holds the plays of tasks[t]. The whole section is
// worked out before the file is opened for writing, so an error in the level numbers or a page
// without a closing body tag leaves the report as it was.
bool AddLevelMapsToReport(const std::string& file, const std::vector<PlayTask>& tasks,
                          const std::vector<std::vector<PlayResult>>& results, std::ostream& err) {
  std::vector<LevelMaps> maps;
  for (size_t t = 0; t < tasks.size(); ++t) {
    LevelNumbers numbers;
    std::string error;
    if (!ReadLevelNumbers(tasks[t].setup, &numbers, &error)) {
      err << error;
      return false;
    }
    maps.push_back(MapsOf(tasks[t], results[t], numbers));
  }
  std::string page;
  {
    // The block closes the input before the same file is opened for writing. A file that cannot be
    // read gives an empty page, which the search below then turns down.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    page = text.str();
  }
  // Searches from the end, so that the page's last closing body tag is the one found.
  const size_t end = page.rfind("</body>");
  if (end == std::string::npos) {
    err << "cannot add the level maps to the report " << file << "\n";
    return false;
  }
  // Nothing marks the section as added, so a second call on the same file adds it again.
  page.insert(end, LevelMapsHtml(maps));
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << page;
  // Pushes the buffered text out now, so that a write error shows in the check below; the
  // destructor would not report it.
  out.flush();
  if (!out) {
    err << "cannot write the report " << file << "\n";
    return false;
  }
  return true;
}

}  // namespace simulate
