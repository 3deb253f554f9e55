#include "tools/simulate/simulate.h"

#include <chrono>
#include <ostream>
#include <thread>

#include "engine/engine.h"
#include "tools/simulate/options.h"
#include "tools/simulate/run_plays.h"
#include "tools/simulate/summary.h"

namespace simulate {

namespace {

using Clock = std::chrono::steady_clock;

// Draws a bar on stderr once a run has taken more than a second, so short
// runs (and tests) stay quiet.
class ProgressBar {
public:
  ProgressBar(std::ostream& err, std::string label) : err_(err), label_(std::move(label)) {}
  ~ProgressBar() {
    if (drawn_) err_ << "\n" << std::flush;
  }

  void operator()(int done, int total) {
    if (!drawn_ && Clock::now() - start_ < std::chrono::seconds(1)) return;
    drawn_ = true;
    constexpr int kWidth = 30;
    const int filled = total > 0 ? done * kWidth / total : kWidth;
    err_ << "\r" << label_ << " [" << std::string(static_cast<size_t>(filled), '#')
         << std::string(static_cast<size_t>(kWidth - filled), '.') << "] " << done << "/" << total
         << std::flush;
  }

private:
  std::ostream& err_;
  std::string label_;
  Clock::time_point start_ = Clock::now();
  bool drawn_ = false;
};

int DefaultJobs() {
  const unsigned cores = std::thread::hardware_concurrency();
  return cores == 0 ? 1 : static_cast<int>(cores);
}

// Plays one level; false (with the loader's lines on err) when it would not load.
bool SimulateLevel(const Options& o, const std::string& scene, std::ostream& err,
                   Summary* summary) {
  PlaySetup setup{o.contentDir, o.extraContentDirs, scene, o.bot, o.frameSeconds};
  std::string error;
  // Loading it once first reports a broken file before any thread starts.
  if (!CheckScene(setup, &error)) {
    err << error;
    return false;
  }
  std::vector<PlayResult> results;
  ProgressBar bar(err, scene);
  const Clock::time_point start = Clock::now();
  if (!RunPlays(setup, o.plays, o.seed, o.jobs > 0 ? o.jobs : DefaultJobs(), &results, &error,
                [&bar](int done, int total) { bar(done, total); })) {
    err << error;
    return false;
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  *summary = Summarize(scene, BotName(o.bot), o.seed, results, seconds);
  return true;
}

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

}  // namespace

int RunSimulate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Options o;
  std::string error;
  if (!ParseOptions(args, &o, &error)) {
    err << "simulate: " << error << "\n" << kUsage;
    return 2;
  }
  if (o.help) {
    out << kUsage;
    return 0;
  }
  if (!o.all) {
    Summary s;
    if (!SimulateLevel(o, o.scene, err, &s)) return 1;
    if (o.json)
      out << ToJson(s).dump() << "\n";
    else
      out << FormatReport(s);
    return 0;
  }
  std::vector<std::string> scenes;
  if (!LevelScenes(o, err, &scenes)) return 1;
  int code = 0;
  for (const std::string& scene : scenes) {
    Summary s;
    if (!SimulateLevel(o, scene, err, &s)) {
      code = 1;
      continue;
    }
    out << (o.json ? ToJson(s).dump() : FormatLine(s)) << "\n" << std::flush;
  }
  return code;
}

}  // namespace simulate
