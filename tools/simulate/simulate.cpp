#include "tools/simulate/simulate.h"

#include <unistd.h>

#include <chrono>
#include <iostream>
#include <memory>
#include <ostream>

#include "engine/engine.h"
#include "tools/simulate/heat_map.h"
#include "tools/simulate/merge.h"
#include "tools/simulate/options.h"
#include "tools/simulate/progress_bar.h"
#include "tools/simulate/report_output.h"
#include "tools/simulate/run_plays.h"
#include "tools/simulate/summary.h"
#include "tools/simulate/tune.h"

namespace simulate {

namespace {

using Clock = std::chrono::steady_clock;

bool IsLevelName(const std::string& name) {
  const std::string prefix = "Level";
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return false;
  for (size_t i = prefix.size(); i < name.size(); ++i)
    if (name[i] < '0' || name[i] > '9') return false;
  return true;
}

// The level scenes of the list in its order: "Level" and digits, so the
// tutorials ("Level03a") and the map are left out.
bool LevelScenes(const Options& o, std::ostream& err, std::vector<std::string>* names) {
  engine::EngineConfig config;
  config.contentDir = o.contentDir;
  config.extraContentDirs = o.extraContentDirs;
  config.echoLog = false;
  config.keepLog = false;
  engine::Engine e(std::move(config));
  std::string error;
  if (!e.LoadSceneList(&error)) {
    err << error << "\n";
    return false;
  }
  for (const engine::SceneEntry& entry : e.SceneList())
    if (IsLevelName(entry.name)) names->push_back(entry.name);
  return true;
}

int Simulate(const Options& o, std::ostream& out, std::ostream& err) {
  std::vector<std::string> scenes;
  if (o.all) {
    if (!LevelScenes(o, err, &scenes)) return 1;
  } else {
    scenes.push_back(o.scene);
  }
  // Loading each level once first reports a broken file before any thread
  // starts; a run over every level goes on without the broken ones.
  int code = 0;
  std::vector<PlayTask> tasks;
  std::unique_ptr<LevelPlayer> checker;  // one engine for every check: templates compile once
  for (const std::string& scene : scenes) {
    PlaySetup setup;
    setup.contentDir = o.contentDir;
    setup.extraContentDirs = o.extraContentDirs;
    setup.scene = scene;
    setup.frameSeconds = o.frameSeconds;
    std::string error;
    if (!checker) checker = std::make_unique<LevelPlayer>(setup);
    if (!checker->Check(setup, &error)) {
      err << error;
      code = 1;
      continue;
    }
    setup.population = o.population;
    for (BotKind bot : o.bots) {
      setup.bot = SettingsFor(o, bot);
      tasks.push_back(PlayTask{setup, o.plays, o.seed, o.shardIndex, o.shardCount});
    }
  }
  if (tasks.empty()) return code;
  const bool maps =
      o.reportFile.size() > 5 && o.reportFile.compare(o.reportFile.size() - 5, 5, ".html") == 0;
  RequestRecording(o.record, maps, &tasks);
  std::vector<std::vector<PlayResult>> results;
  std::string error;
  const Clock::time_point start = Clock::now();
  {
    ProgressBar bar(err, o.all ? "all levels" : o.scene);
    // Only a person at a terminal wants the bar; shards run by a batch runner do not.
    ProgressFn progress;
    if (&err == &std::cerr && isatty(STDERR_FILENO)) progress = [&bar](int d, int t) { bar(d, t); };
    if (!RunTasks(tasks, o.jobs > 0 ? o.jobs : DefaultJobs(), &results, &error, progress)) {
      err << error;
      return 1;
    }
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (!WriteRecordings(o.record, tasks, results, err)) return 1;
  std::vector<Summary> summaries;
  for (size_t t = 0; t < tasks.size(); ++t) {
    const PlaySetup& setup = tasks[t].setup;
    // Levels of one run share its wall time: each keeps only its core time.
    Summary s = Summarize(setup.scene, BotName(setup.bot.kind), o.seed, results[t],
                          tasks.size() == 1 ? seconds : 0);
    s.skill =
        o.population.Any() ? MeanSkill(o.population, tasks[t], results[t]) : SkillOf(setup.bot);
    s.paceSeconds = PaceOf(setup.bot, s.timerLevel);
    summaries.push_back(std::move(s));
  }
  const Shard shard{o.shardIndex, o.shardCount, o.plays, &results};
  if (!WriteReports(o, summaries, o.shard ? &shard : nullptr, out, err)) return 1;
  if (maps && !AddLevelMapsToReport(o.reportFile, tasks, results, err)) return 1;
  if (o.population.Any() && !o.json && !o.csv)
    for (size_t t = 0; t < tasks.size(); ++t)
      out << tasks[t].setup.scene << " " << PopulationReport(o.population, tasks[t], results[t]);
  if (tasks.size() > 1 && !o.json && !o.csv)
    out << RunLine(summaries, seconds, o.jobs > 0 ? o.jobs : DefaultJobs());
  return code;
}

}  // namespace

int RunSimulate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Options o;
  std::string error;
  if (!ParseOptions(args, &o, &error)) {
    err << o.command << ": " << error << "\n" << UsageOf(o.command);
    return 2;
  }
  if (o.help) {
    out << UsageOf(o.command);
    return 0;
  }
  if (o.command == "merge") return Merge(o, out, err);
  if (o.command == "tune") return Tune(o, out, err);
  return Simulate(o, out, err);
}

}  // namespace simulate
