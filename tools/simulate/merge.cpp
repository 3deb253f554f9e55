/*
 * Joins the reports that the shards of one run wrote, one JSON object per line, into one summary
 * per level and bot. Merge feeds each input file to a ShardReader, which checks a line's settings
 * and shard index before adding its plays to the group of that scene and bot. Once every file is
 * read, CheckComplete sorts each group and looks for doubled or missing plays, and the finished
 * summaries go to WriteReports together. The first error in reading or checking ends the merge
 * with 1, before a report is written.
 */
#include "tools/simulate/merge.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tools/simulate/report_output.h"
#include "tools/simulate/summary.h"

namespace simulate {

namespace {

// What every line of every shard of one run must agree on, and what it
// was made with. A shard that differs in any of these played another run.
struct RunSettings {
  unsigned long long seed = 0;
  long long runPlays = 0;
  double skill = 1, paceSeconds = 0, frameSeconds = 0;
  std::string contentHash;
  long long shardCount = 1;
};

// All shards' plays of one level with one bot.
struct Joined {
  std::string scene, bot;
  RunSettings settings;
  std::string firstWhere;  // the shard line the settings were taken from
  // Sums over the joined lines, not the time of the longest shard.
  double seconds = 0, coreSeconds = 0;
  std::vector<PlayResult> plays;
};

// A whole number in [lo, hi], and nothing else: 1e300, -1, 2.5 and "7" are not.
bool WholeIn(const nlohmann::json& j, const char* key, long long lo, long long hi,
             long long* value) {
  if (!j.contains(key) || !j[key].is_number_integer()) return false;
  // Compared as unsigned first: a value above the signed range, such as 18446744073709551615,
  // would turn into -1 in the conversion below. The cast needs hi to be 0 or more.
  if (j[key].is_number_unsigned() &&
      j[key].get<unsigned long long>() > static_cast<unsigned long long>(hi))
    return false;
  *value = j[key].get<long long>();
  return *value >= lo && *value <= hi;
}

// Whole numbers pass too, so a skill written as 1 is fine. When the key is missing or holds no
// number, *value keeps what it had; ReadLine counts on that for the times.
bool FiniteNumber(const nlohmann::json& j, const char* key, double* value) {
  if (!j.contains(key) || !j[key].is_number()) return false;
  *value = j[key].get<double>();
  return std::isfinite(*value);
}

// The settings a shard's line was made with; false with what is wrong.
bool ReadSettings(const nlohmann::json& j, RunSettings* s, std::string* why) {
  long long index = 0;
  // The parser stores whole numbers from 0 up as unsigned, so -1 and 2.5 fail here. WholeIn would
  // not do, as a seed may use all 64 bits.
  if (!j.contains("seed") || !j["seed"].is_number_unsigned()) {
    *why = "its \"seed\" is not a whole number";
    return false;
  }
  s->seed = j["seed"].get<unsigned long long>();
  if (!WholeIn(j, "run_plays", 1, kMaxPlays, &s->runPlays)) {
    *why = "its \"run_plays\" is not a whole number from 1 to " + std::to_string(kMaxPlays) +
           " (simulate's most --plays)";
    return false;
  }
  if (!FiniteNumber(j, "skill", &s->skill) || !FiniteNumber(j, "pace_seconds", &s->paceSeconds) ||
      !FiniteNumber(j, "dt", &s->frameSeconds)) {
    *why = "its \"skill\", \"pace_seconds\" or \"dt\" is missing or not a number";
    return false;
  }
  if (!j.contains("content_hash") || !j["content_hash"].is_string()) {
    *why = "it has no \"content_hash\" (made by an older prickle-sim: make the shards again)";
    return false;
  }
  s->contentHash = j["content_hash"].get<std::string>();
  // Without the key a null stands in, which fails the array test below like any other wrong shape.
  const nlohmann::json& shard = j.contains("shard") ? j["shard"] : nlohmann::json();
  // The order matters: types are tested before the reads, and index is set before shardCount is
  // compared with it. [0, 4] fails because 0 < 1, [3, 2] because 2 < 3. ReadLine relies on this
  // when it reads shard[0] again and takes a remainder by shardCount, which must not be 0.
  if (!shard.is_array() || shard.size() != 2 || !shard[0].is_number_integer() ||
      !shard[1].is_number_integer() || (index = shard[0].get<long long>()) < 1 ||
      (s->shardCount = shard[1].get<long long>()) < index || s->shardCount > kMaxShards) {
    *why = "its \"shard\" is not [I, N] with 1 <= I <= N <= " + std::to_string(kMaxShards);
    return false;
  }
  return true;
}

// The first setting in which two shards' lines differ, or "".
std::string DifferenceOf(const RunSettings& a, const RunSettings& b) {
  auto number = [](double v) {
    std::ostringstream s;
    s << v;
    return s.str();
  };
  // The group's settings are a and the new line's are b, so each text names the new value first
  // and the expected one after "not".
  if (a.contentHash != b.contentHash)
    return "content " + b.contentHash + ", not " + a.contentHash +
           " (the shards played different scene files or templates)";
  if (a.seed != b.seed) return "seed " + std::to_string(b.seed) + ", not " + std::to_string(a.seed);
  if (a.runPlays != b.runPlays)
    return "a run of " + std::to_string(b.runPlays) + " plays, not " + std::to_string(a.runPlays);
  // Exact comparison of doubles works here, because the same number text parses to the same double
  // in every shard.
  if (a.skill != b.skill) return "skill " + number(b.skill) + ", not " + number(a.skill);
  if (a.paceSeconds != b.paceSeconds)
    return "pace " + number(b.paceSeconds) + " s, not " + number(a.paceSeconds) + " s";
  if (a.frameSeconds != b.frameSeconds)
    return "dt " + number(b.frameSeconds) + " s, not " + number(a.frameSeconds) + " s";
  if (a.shardCount != b.shardCount)
    return "a share of " + std::to_string(b.shardCount) + " shards, not of " +
           std::to_string(a.shardCount);
  return "";
}

// Most members live for the whole merge, but groups_ and shardIndex_ start afresh with each file.
// A failed read can leave a group partly filled, so the reader must not be used after an error.
class ShardReader {
public:
  bool ReadFile(const std::string& file, std::string* error);
  // Not const, because CheckComplete sorts the plays in place.
  std::vector<Joined>& Groups() { return joined_; }

private:
  bool ReadLine(const std::string& where, const nlohmann::json& j, std::string* error);

  std::vector<Joined> joined_;
  // Which levels and bots each file holds: every shard of a run holds the same.
  std::string firstFile_;
  std::set<std::pair<std::string, std::string>> firstGroups_, groups_;
  std::map<long long, std::string> fileOfShard_;  // shard index -> the file that holds it
  // 0 until a line's settings have passed; ReadSettings lets no index below 1 through, so 0 is
  // free to mean "none yet".
  long long shardIndex_ = 0;
};

bool ShardReader::ReadLine(const std::string& where, const nlohmann::json& j, std::string* error) {
  if (!j.is_object() || !j.contains("play_results") || !j.contains("run_plays") ||
      !j.contains("scene") || !j["scene"].is_string() || !j.contains("bot") ||
      !j["bot"].is_string() || !j["play_results"].is_array()) {
    *error = where + ": not a shard's report (make it with simulate --shard I/N)";
    return false;
  }
  RunSettings settings;
  std::string why;
  if (!ReadSettings(j, &settings, &why)) {
    *error = where + ": a damaged shard's report: " + why;
    return false;
  }
  const long long index = j["shard"][0].get<long long>();
  if (shardIndex_ == 0) shardIndex_ = index;
  if (index != shardIndex_) {
    *error = where + ": shard " + std::to_string(index) + " in a file of shard " +
             std::to_string(shardIndex_) + ": give each shard's output as it was written";
    return false;
  }
  const std::string scene = j["scene"], bot = j["bot"];
  groups_.insert({scene, bot});
  // Groups stay in the order in which they first turn up, and Merge builds the summaries in that
  // order.
  auto it = std::find_if(joined_.begin(), joined_.end(),
                         [&](const Joined& g) { return g.scene == scene && g.bot == bot; });
  if (it == joined_.end()) {
    Joined g;
    g.scene = scene;
    g.bot = bot;
    g.settings = settings;
    g.firstWhere = where;
    joined_.push_back(std::move(g));
    it = joined_.end() - 1;
  }
  // A group made just above is compared with its own settings and passes.
  if (const std::string d = DifferenceOf(it->settings, settings); !d.empty()) {
    *error = where + ": " + scene + " with bot " + bot + " comes from another run: it has " + d +
             " as in " + it->firstWhere + "; merge the shards of one run";
    return false;
  }
  // No shard holds more plays than its run has: a claim of more is damage.
  const nlohmann::json& plays = j["play_results"];
  // With a run of 100 plays and 60 already joined, a line with 50 more is refused, as 110 > 100.
  if (static_cast<long long>(it->plays.size() + plays.size()) > settings.runPlays) {
    *error = where + ": " + scene + " with bot " + bot + ": more plays than the run's " +
             std::to_string(settings.runPlays) + " (a shard given twice?)";
    return false;
  }
  // The results are ignored on purpose: a line without usable times adds 0 seconds and its plays
  // still count.
  double seconds = 0, coreSeconds = 0;
  FiniteNumber(j, "seconds", &seconds);
  FiniteNumber(j, "core_seconds", &coreSeconds);
  it->seconds += seconds;
  it->coreSeconds += coreSeconds;
  for (const nlohmann::json& p : plays) {
    PlayResult r;
    if (!PlayFromJson(p, &r) || r.index >= settings.runPlays ||
        r.index % settings.shardCount != index - 1) {
      *error = where + ": " + scene + ": a damaged play record " + p.dump().substr(0, 200);
      return false;
    }
    it->plays.push_back(r);
  }
  return true;
}

bool ShardReader::ReadFile(const std::string& file, std::string* error) {
  std::error_code ec;
  // Tested before opening, since on Linux a folder can open as a stream and would then look like
  // an empty file.
  if (std::filesystem::is_directory(file, ec)) {
    *error = file + " is a folder: give the shards' report files (" + file + "/*.json)";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    *error = "cannot read " + file;
    return false;
  }
  groups_.clear();
  shardIndex_ = 0;
  int lineNumber = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNumber;
    // Blank lines are skipped after being counted, so the numbers in messages match the file.
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    const std::string where = file + ":" + std::to_string(lineNumber);
    // With false as the last argument a syntax error gives a discarded value instead of an
    // exception.
    const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_discarded()) {
      *error = where + ": not JSON, so not a shard's report (make it with simulate --shard I/N)";
      return false;
    }
    if (!ReadLine(where, j, error)) return false;
  }
  if (groups_.empty()) {
    *error = file + ": empty: no shard's report in it (did its simulate fail?)";
    return false;
  }
  // emplace leaves an existing entry alone, so at->second still names the earlier file.
  // shardIndex_ is set by now, because groups_ is not empty.
  if (auto [at, isNew] = fileOfShard_.emplace(shardIndex_, file); !isNew) {
    *error = file + ": shard " + std::to_string(shardIndex_) + " again (also in " + at->second +
             "): give each shard once";
    return false;
  }
  // The first file sets the levels and bots for the rest. Sets compare without regard to line
  // order, and one level too many fails just like one too few.
  if (firstFile_.empty()) {
    firstFile_ = file;
    firstGroups_ = groups_;
  } else if (groups_ != firstGroups_) {
    auto names = [](const std::set<std::pair<std::string, std::string>>& g) {
      std::string text;
      for (const auto& [scene, bot] : g) text += (text.empty() ? "" : ", ") + scene + "/" + bot;
      return text;
    };
    *error = file + ": holds " + names(groups_) + " but " + firstFile_ + " holds " +
             names(firstGroups_) + " (levels/bots): merge the shards of one run";
    return false;
  }
  return true;
}

// Every play once: the shards given are all of the run's.
bool CheckComplete(Joined& g, std::string* error) {
  // Sorting puts equal indexes side by side for the check below, and gives Summarize the plays in
  // index order whatever order the files came in.
  std::sort(g.plays.begin(), g.plays.end(),
            [](const PlayResult& a, const PlayResult& b) { return a.index < b.index; });
  for (size_t k = 1; k < g.plays.size(); ++k)
    if (g.plays[k].index == g.plays[k - 1].index) {
      *error = g.scene + " with bot " + g.bot + ": play " + std::to_string(g.plays[k].index) +
               " is in two shards (a shard given twice?)";
      return false;
    }
  // The count is enough here: no index occurs twice, and ReadLine refused those at or above
  // runPlays.
  const long long missing = g.settings.runPlays - static_cast<long long>(g.plays.size());
  if (missing > 0) {
    // In sorted plays, position and index agree up to the first gap: for 0, 1, 3 the walk stops at
    // position 2, so play 2 is named.
    long long first = 0;
    while (first < static_cast<long long>(g.plays.size()) && g.plays[first].index == first) ++first;
    *error = g.scene + " with bot " + g.bot + ": " + std::to_string(missing) + " of " +
             std::to_string(g.settings.runPlays) + " plays missing (the first is play " +
             std::to_string(first) + "): give every shard of the run";
    return false;
  }
  return true;
}

}  // namespace

int Merge(const Options& o, std::ostream& out, std::ostream& err) {
  ShardReader reader;
  std::string error;
  for (const std::string& file : o.inputs)
    if (!reader.ReadFile(file, &error)) {
      err << "merge: " << error << "\n";
      return 1;
    }
  std::vector<Summary> summaries;
  std::vector<std::string> scenes;
  for (Joined& g : reader.Groups()) {
    if (!CheckComplete(g, &error)) {
      err << "merge: " << error << "\n";
      return 1;
    }
    Summary s = Summarize(g.scene, g.bot, g.settings.seed, g.plays, g.seconds);
    s.skill = g.settings.skill;
    s.paceSeconds = g.settings.paceSeconds;
    s.frameSeconds = g.settings.frameSeconds;
    s.contentHash = g.settings.contentHash;
    s.coreSeconds = g.coreSeconds;
    // Worked out again from the joined sums, as rates of single shards cannot be added: 200 plays
    // in 50 core seconds give 4. Without core time the division is left out.
    if (g.coreSeconds > 0) s.playsPerCoreSecond = s.plays / g.coreSeconds;
    summaries.push_back(std::move(s));
    // A scene played by two bots has two groups but counts once here.
    if (std::find(scenes.begin(), scenes.end(), g.scene) == scenes.end()) scenes.push_back(g.scene);
  }
  // Whether several levels are shown follows from what the shards hold, not from the options given
  // to the merge.
  Options shown = o;
  shown.all = scenes.size() > 1;
  return WriteReports(shown, summaries, nullptr, out, err) ? 0 : 1;
}

}  // namespace simulate
