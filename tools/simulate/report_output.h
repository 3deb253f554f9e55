#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "tools/simulate/options.h"
#include "tools/simulate/summary.h"

namespace simulate {

// What a shard's JSON adds to each summary: which share it is of how many
// plays, and every play, so that merge can join the shares.
struct Shard {
  int index = 1, count = 1;
  int runPlays = 0;
  const std::vector<std::vector<PlayResult>>* results = nullptr;  // one list per summary
};

// The summaries as the options ask: text (one report each, or under a
// header one line each for --all), JSON lines or CSV on `out`, and the
// difficulty curve into --report's file. False with a line on `err` when
// that file cannot be written.
bool WriteReports(const Options& o, const std::vector<Summary>& summaries, const Shard* shard,
                  std::ostream& out, std::ostream& err);

// The closing line of a run over many levels: plays, wall time, jobs.
std::string RunLine(const std::vector<Summary>& summaries, double seconds, int jobs);

// Spreadsheet rows, one per summary, under a row of column names.
std::string CsvHeader();
std::string CsvLine(const Summary& s);

}  // namespace simulate
