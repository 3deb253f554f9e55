/*
 * Turns the parsed options into one of three runs: joining shard reports, tuning one level, or
 * playing levels and reporting on them. A playing run picks its scenes, loads and checks each one,
 * builds a task per scene and bot, runs the tasks, then writes recordings, reports and maps. The
 * vectors of tasks, hashes, results and summaries run in parallel, so index t means the same scene
 * and bot in each. A refused scene is skipped and remembered in the exit code, while a failure in
 * a later stage ends the run with 1.
 */
#include "tools/simulate/simulate.h"

#include <unistd.h>

#include <chrono>
#include <iostream>
#include <memory>
#include <ostream>

#include "engine/engine.h"
#include "tools/simulate/content_folder.h"
#include "tools/simulate/content_hash.h"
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

// Wants at least one digit after the prefix and nothing else: "Level12" passes, "Level" and
// "Level2b" do not. Only --all filters by it; --scene takes the name as given.
bool IsLevelName(const std::string& name) {
  const std::string prefix = "Level";
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return false;
  for (size_t i = prefix.size(); i < name.size(); ++i)
    if (name[i] < '0' || name[i] > '9') return false;
  return true;
}

// The scene list's entries (name and file).
bool ReadSceneList(const Options& o, std::ostream& err, std::vector<engine::SceneEntry>* list) {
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
  *list = e.SceneList();
  return true;
}

// An unlisted scene gives an empty name, not a failure; ErrorsOfLevel then keeps just the errors
// outside scenes/.
std::string FileOf(const std::vector<engine::SceneEntry>& list, const std::string& scene) {
  for (const engine::SceneEntry& entry : list)
    if (entry.name == scene) return entry.file;
  return "";
}

// False, with validate's errors on `err`, when the level is refused.
bool PassesCheck(const Options& o, const std::vector<std::string>& errors, const std::string& scene,
                 const std::string& file, std::ostream& err) {
  // Errors in shared files count against each level, so one broken template refuses the whole run
  // unless --force is given.
  const std::vector<std::string> mine = ErrorsOfLevel(errors, file);
  if (mine.empty()) return true;
  if (o.force) {
    err << o.command << ": " << scene << ": playing it although validate rejects it (--force)\n";
    return true;
  }
  err << o.command << ": " << scene << ": validate rejects it, so its numbers would mislead:\n";
  for (const std::string& line : mine) err << "  " << line << "\n";
  err << "  mend it (prickle-sim validate --content " << o.contentDir
      << "), or give --force to play it anyway\n";
  return false;
}

int Simulate(const Options& o, const ContentCheck& check, std::ostream& out, std::ostream& err) {
  std::vector<engine::SceneEntry> list;
  if (!ReadSceneList(o, err, &list)) return 1;
  std::vector<std::string> scenes;
  if (o.all) {
    for (const engine::SceneEntry& entry : list)
      if (IsLevelName(entry.name)) scenes.push_back(entry.name);
  } else {
    scenes.push_back(o.scene);
  }
  // The check covers the whole content folder, so it runs once and PassesCheck picks out each
  // scene's lines. Without a check the list is empty and no scene is refused here.
  const std::vector<std::string> errors =
      check ? check(o.contentDir, o.extraContentDirs) : std::vector<std::string>{};
  // Loading each level once first reports a broken file before any thread
  // starts; a run over every level goes on without the broken ones.
  int code = 0;
  std::vector<PlayTask> tasks;
  std::vector<std::string> hashes;       // one per task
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
    if (!PassesCheck(o, errors, scene, FileOf(list, scene), err)) {
      code = 1;
      continue;
    }
    // The hash does not depend on the bot, so it is taken once per scene and repeated below for
    // each bot, which keeps `hashes` in step with `tasks`.
    const std::string hash = ContentHash(o.contentDir, o.extraContentDirs, scene);
    setup.population = o.population;
    for (BotKind bot : o.bots) {
      setup.bot = SettingsFor(o, bot);
      tasks.push_back(PlayTask{setup, o.plays, o.seed, o.shardIndex, o.shardCount});
      hashes.push_back(hash);
    }
  }
  // When scenes were refused the code is already 1; it stays 0 if --all found no level name in the
  // list.
  if (tasks.empty()) return code;
  // The size test keeps the unsigned subtraction from wrapping on short names, and a bare ".html"
  // does not count.
  const bool maps =
      o.reportFile.size() > 5 && o.reportFile.compare(o.reportFile.size() - 5, 5, ".html") == 0;
  // Has to come before RunTasks: moves are kept while a play runs, and the recordings and maps
  // below draw on them.
  RequestRecording(o.record, maps, &tasks);
  std::vector<std::vector<PlayResult>> results;
  std::string error;
  const Clock::time_point start = Clock::now();
  {
    ProgressBar bar(err, o.all ? "all levels" : o.scene,
                    &err == &std::cerr && isatty(STDERR_FILENO));
    ProgressFn progress;
    // Any other stream leaves the callback empty. The lambda holds `bar` by reference, so RunTasks
    // must stay inside this block.
    if (&err == &std::cerr) progress = [&bar](int d, int t) { bar(d, t); };
    if (!RunTasks(tasks, o.jobs > 0 ? o.jobs : DefaultJobs(), &results, &error, progress)) {
      err << error;
      return 1;
    }
  }
  // Taken before any file is written, so the speed figures cover the plays alone.
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (!WriteRecordings(o.record, tasks, results, err)) return 1;
  std::vector<Summary> summaries;
  for (size_t t = 0; t < tasks.size(); ++t) {
    const PlaySetup& setup = tasks[t].setup;
    // A task of a run over many levels or bots gets the wall time its own plays spanned.
    Summary s = Summarize(setup.scene, BotName(setup.bot.kind), o.seed, results[t],
                          tasks.size() == 1 ? seconds : WallSecondsOf(results[t]));
    // A population has no single skill, so its mean over the plays stands in for the bot's own
    // setting.
    s.skill =
        o.population.Any() ? MeanSkill(o.population, tasks[t], results[t]) : SkillOf(setup.bot);
    // Reads timerLevel, which Summarize has just worked out from the plays.
    s.paceSeconds = PaceOf(setup.bot, s.timerLevel);
    s.frameSeconds = setup.frameSeconds;
    s.contentHash = hashes[t];
    if (o.population.Any())
      s.players = PopulationJson(PopulationBands(o.population, tasks[t], results[t]));
    summaries.push_back(std::move(s));
  }
  // The shard only points at `results`, which must stay alive and unchanged until WriteReports
  // returns.
  const Shard shard{o.shardIndex, o.shardCount, o.plays, &results};
  if (!WriteReports(o, summaries, o.shard ? &shard : nullptr, out, err)) return 1;
  if (maps && !AddLevelMapsToReport(o.reportFile, tasks, results, err)) return 1;
  // Prose would spoil JSON or CSV on `out`, so the population tables and the closing line are left
  // out for both.
  if (o.population.Any() && !o.json && !o.csv)
    for (size_t t = 0; t < tasks.size(); ++t)
      out << tasks[t].setup.scene << " "
          << PopulationReport(PopulationBands(o.population, tasks[t], results[t]),
                              BotName(tasks[t].setup.bot.kind));
  if (tasks.size() > 1 && !o.json && !o.csv)
    out << RunLine(summaries, seconds, o.jobs > 0 ? o.jobs : DefaultJobs());
  return code;
}

// The scene list is needed only to find the file whose errors count, so without a check it is not
// read at all.
int TuneChecked(const Options& o, const ContentCheck& check, std::ostream& out, std::ostream& err) {
  if (check) {
    std::vector<engine::SceneEntry> list;
    if (!ReadSceneList(o, err, &list)) return 1;
    if (!PassesCheck(o, check(o.contentDir, o.extraContentDirs), o.scene, FileOf(list, o.scene),
                     err))
      return 1;
  }
  return Tune(o, out, err);
}

}  // namespace

std::vector<std::string> ErrorsOfLevel(const std::vector<std::string>& errors,
                                       const std::string& sceneFile) {
  std::vector<std::string> mine;
  for (const std::string& line : errors) {
    const bool ofAScene = line.rfind("scenes/", 0) == 0;
    // The colon makes the match end with the file name: for "scenes/Level1", a line starting
    // "scenes/Level12:" is dropped. An error outside scenes/ is kept for any level.
    if (!ofAScene || (!sceneFile.empty() && line.rfind(sceneFile + ":", 0) == 0))
      mine.push_back(line);
  }
  return mine;
}

int RunSimulate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                const ContentCheck& check) {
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
  // Merging is dispatched before the folder search, so it works where no content folder can be
  // found.
  if (o.command == "merge") return Merge(o, out, err);
  // Overwrites o.contentDir with the folder found, so the check, the hashes and the plays all use
  // one path.
  if (!FindContentFolder(o.contentDir, &o.contentDir, &error)) {
    err << o.command << ": " << error << "\n";
    return 2;
  }
  // Which folder the numbers come from, said before any of them.
  err << o.command << ": content folder " << ContentFolderName(o.contentDir) << "\n";
  if (o.command == "tune") return TuneChecked(o, check, out, err);
  return Simulate(o, check, out, err);
}

}  // namespace simulate
