#include "tools/simulate/merge.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tools/simulate/report_output.h"
#include "tools/simulate/summary.h"

namespace simulate {

namespace {

// All shards' plays of one level with one bot.
struct Joined {
  std::string scene, bot;
  unsigned long long seed = 0;
  int runPlays = 0;
  double skill = 1, paceSeconds = 0, seconds = 0, coreSeconds = 0;
  std::vector<PlayResult> plays;
};

bool ReadShardLine(const std::string& where, const nlohmann::json& j, std::vector<Joined>* joined,
                   std::string* error) {
  if (!j.is_object() || !j.contains("play_results") || !j.contains("run_plays")) {
    *error = where + ": not a shard's report (make it with simulate --shard I/N)";
    return false;
  }
  try {
    const std::string scene = j.at("scene"), bot = j.at("bot");
    auto it = std::find_if(joined->begin(), joined->end(),
                           [&](const Joined& g) { return g.scene == scene && g.bot == bot; });
    if (it == joined->end()) {
      Joined g;
      g.scene = scene;
      g.bot = bot;
      g.seed = j.at("seed");
      g.runPlays = j.at("run_plays");
      g.skill = j.at("skill");
      g.paceSeconds = j.at("pace_seconds");
      joined->push_back(std::move(g));
      it = joined->end() - 1;
    }
    if (it->seed != j.at("seed").get<unsigned long long>() ||
        it->runPlays != j.at("run_plays").get<int>()) {
      *error = where + ": " + scene + " with bot " + bot +
               " comes from another run (its seed or number of plays differs)";
      return false;
    }
    it->seconds += j.at("seconds").get<double>();
    it->coreSeconds += j.value("core_seconds", 0.0);
    for (const nlohmann::json& p : j.at("play_results")) {
      PlayResult r;
      if (!PlayFromJson(p, &r)) {
        *error = where + ": " + scene + ": a damaged play record " + p.dump();
        return false;
      }
      it->plays.push_back(r);
    }
  } catch (const nlohmann::json::exception& e) {
    *error = where + ": " + e.what();
    return false;
  }
  return true;
}

bool ReadShard(const std::string& file, std::vector<Joined>* joined, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    *error = "cannot read " + file;
    return false;
  }
  int lineNumber = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNumber;
    if (line.empty()) continue;
    const std::string where = file + ":" + std::to_string(lineNumber);
    const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_discarded()) {
      *error = where + ": not JSON";
      return false;
    }
    if (!ReadShardLine(where, j, joined, error)) return false;
  }
  return true;
}

// Every play once: the shards given are all of the run's.
bool CheckComplete(Joined& g, std::string* error) {
  std::sort(g.plays.begin(), g.plays.end(),
            [](const PlayResult& a, const PlayResult& b) { return a.index < b.index; });
  std::vector<int> missing;
  size_t k = 0;
  for (int i = 0; i < g.runPlays; ++i) {
    if (k < g.plays.size() && g.plays[k].index == i) {
      ++k;
      if (k < g.plays.size() && g.plays[k].index == i) {
        *error = g.scene + " with bot " + g.bot + ": play " + std::to_string(i) +
                 " is in two shards (a shard given twice?)";
        return false;
      }
    } else {
      missing.push_back(i);
    }
  }
  if (!missing.empty() || k != g.plays.size()) {
    *error = g.scene + " with bot " + g.bot + ": " + std::to_string(missing.size()) + " of " +
             std::to_string(g.runPlays) + " plays missing" +
             (missing.empty() ? "" : " (the first is play " + std::to_string(missing[0]) + ")") +
             ": give every shard of the run";
    return false;
  }
  return true;
}

}  // namespace

int Merge(const Options& o, std::ostream& out, std::ostream& err) {
  std::vector<Joined> joined;
  std::string error;
  for (const std::string& file : o.inputs)
    if (!ReadShard(file, &joined, &error)) {
      err << "merge: " << error << "\n";
      return 1;
    }
  std::vector<Summary> summaries;
  std::vector<std::string> scenes;
  for (Joined& g : joined) {
    if (!CheckComplete(g, &error)) {
      err << "merge: " << error << "\n";
      return 1;
    }
    Summary s = Summarize(g.scene, g.bot, g.seed, g.plays, g.seconds);
    s.skill = g.skill;
    s.paceSeconds = g.paceSeconds;
    s.coreSeconds = g.coreSeconds;
    if (g.coreSeconds > 0) s.playsPerCoreSecond = s.plays / g.coreSeconds;
    summaries.push_back(std::move(s));
    if (std::find(scenes.begin(), scenes.end(), g.scene) == scenes.end()) scenes.push_back(g.scene);
  }
  Options shown = o;
  shown.all = scenes.size() > 1;
  return WriteReports(shown, summaries, nullptr, out, err) ? 0 : 1;
}

}  // namespace simulate
