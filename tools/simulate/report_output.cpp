/*
 * Formats the summaries of a run as JSON lines, CSV rows or plain text on one stream, and as a
 * chart in a file. WriteReports picks one stream format, JSON before CSV before text, and flushes
 * it before it starts the chart, so a chart that fails does not hold back the stream's output.
 * CsvHeader and CsvLine are a pair: a column added to one needs the same place in the other.
 */
#include "tools/simulate/report_output.h"

#include <cstdio>
#include <fstream>
#include <ostream>

#include "tools/simulate/chart_report.h"

namespace simulate {

std::string CsvHeader() {
  return "level,bot,skill,pace_seconds,plays,wins,losses,undecided,win_rate,ci95_low,ci95_high,"
         "stars0,stars1,stars2,stars3,score_p10,score_p50,score_p90,moves_mean,resets_per_play,"
         "lost_obstacles_left,lost_score_short,lost_time_up\n";
}

std::string CsvLine(const Summary& s) {
  char buffer[512];
  // The arguments follow CsvHeader's names one for one; the stuck count fills the column called
  // undecided.
  std::snprintf(buffer, sizeof buffer,
                "%s,%s,%.2f,%.2f,%d,%d,%d,%d,%.4f,%.4f,%.4f,%d,%d,%d,%d,%.0f,%.0f,%.0f,%.2f,%.3f,"
                "%d,%d,%d\n",
                s.scene.c_str(), s.bot.c_str(), s.skill, s.paceSeconds, s.plays, s.wins, s.losses,
                s.stuck, s.winRate, s.winRateCi95[0], s.winRateCi95[1], s.stars[0], s.stars[1],
                s.stars[2], s.stars[3], s.scoreP10, s.scoreP50, s.scoreP90, s.movesUsedMean,
                s.resetsPerPlay, s.lossesBy[static_cast<size_t>(LossReason::ObstaclesLeft)],
                s.lossesBy[static_cast<size_t>(LossReason::ScoreShort)],
                s.lossesBy[static_cast<size_t>(LossReason::TimeUp)]);
  return buffer;
}

bool WriteReports(const Options& o, const std::vector<Summary>& summaries, const Shard* shard,
                  std::ostream& out, std::ostream& err) {
  if (o.json) {
    for (size_t i = 0; i < summaries.size(); ++i) {
      nlohmann::ordered_json j = ToJson(summaries[i]);
      // Plays are matched to summaries by position, so results needs a list at every summary's
      // index.
      if (shard) {
        j["shard"] = {shard->index, shard->count};
        j["run_plays"] = shard->runPlays;
        nlohmann::ordered_json plays = nlohmann::ordered_json::array();
        for (const PlayResult& r : (*shard->results)[i]) plays.push_back(PlayToJson(r));
        j["play_results"] = std::move(plays);
      }
      out << j.dump() << "\n";
    }
  } else if (o.csv) {
    out << CsvHeader();
    for (const Summary& s : summaries) out << CsvLine(s);
  } else if (summaries.size() == 1 && !o.all) {
    out << FormatReport(summaries[0]);
  } else if (!o.all) {
    for (const Summary& s : summaries) out << FormatReport(s);
  } else {
    out << FormatHeader() << "\n";
    for (const Summary& s : summaries) out << FormatLine(s) << "\n";
  }
  out << std::flush;
  if (o.reportFile.empty()) return true;
  std::ofstream file(o.reportFile, std::ios::binary);
  // The length is tested first because size() - 4 would wrap round on a shorter name and substr
  // would throw. A file called just ".svg" gets the HTML chart.
  const bool svg =
      o.reportFile.size() > 4 && o.reportFile.substr(o.reportFile.size() - 4) == ".svg";
  file << (svg ? ChartSvg(summaries) : ChartHtml(summaries));
  // A failed open also leaves the stream in a failed state, so this one test covers opening and
  // writing.
  if (!file.flush()) {
    err << "cannot write the report " << o.reportFile << "\n";
    return false;
  }
  return true;
}

std::string RunLine(const std::vector<Summary>& summaries, double seconds, int jobs) {
  long long plays = 0;
  double core = 0;
  for (const Summary& s : summaries) {
    plays += s.plays;
    core += s.coreSeconds;
  }
  char buffer[256];
  // Each rate is 0 when its divisor is. For example, 400 plays in 2 s that used 8 core seconds
  // give 200 plays/s and 50 per core second.
  std::snprintf(buffer, sizeof buffer,
                "all: %lld plays in %.2f s on %d jobs (%.0f plays/s, %.0f plays per core second)\n",
                plays, seconds, jobs, seconds > 0 ? plays / seconds : 0.0,
                core > 0 ? plays / core : 0.0);
  return buffer;
}

}  // namespace simulate
