// prickle-sim: plays a scene headless under a script, or checks a content
// folder. Usage in docs/sim-script.md.
#include <algorithm>
#include <iostream>
#include <map>
#include <sstream>

#include "app/headless/runner.h"
#include "engine/engine.h"
#include "game/register_game_types.h"
#include "platform/services/stores.h"
#include "tools/sim/layout_run.h"
#include "tools/sim/replay_command.h"
#include "tools/sim/run_script_file.h"
#include "tools/sim/script.h"
#include "tools/sim/script_commands.h"
#include "tools/sim/script_runner.h"
#include "tools/sim/sim_options.h"
#include "tools/sim/validate.h"
#include "tools/simulate/calibrate.h"
#include "tools/simulate/content_folder.h"
#include "tools/simulate/simulate.h"

namespace {

// Covers a script that does not parse, a replay or script that fails, and errors found by validate
// or layout. The code below is for runs that never got under way: bad options, an unreadable
// script, a scene that does not load.
constexpr int kExitScriptFailed = 1;
constexpr int kExitCannotStart = 2;

// The diagnostic lines that bear on a failure: the last few, and how often
// the lines written most were written (a losing script writes the same
// line for every move), instead of every line since the last `dump log`.
void WriteLogTail(const std::vector<std::string>& lines, std::ostream& err) {
  constexpr size_t kShown = 10, kRepeatsNamed = 3;
  if (lines.empty()) return;
  const size_t from = lines.size() > kShown ? lines.size() - kShown : 0;
  if (from > 0)
    err << "  the last " << kShown << " of " << lines.size()
        << " diagnostic lines since the last `dump log`:\n";
  for (size_t i = from; i < lines.size(); ++i) err << "  log: " << lines[i] << "\n";
  // When the whole log has been shown, the reader can see the repeats already.
  if (from == 0) return;
  // Counts the whole log, the lines shown above included.
  std::map<std::string, int> counts;
  for (const std::string& line : lines) ++counts[line];
  std::vector<std::pair<int, std::string>> repeats;
  for (const auto& [line, n] : counts)
    if (n > 1) repeats.push_back({n, line});
  // Lines written equally often keep the map's alphabetical order, so the same log gives the same
  // text.
  std::stable_sort(repeats.begin(), repeats.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  for (size_t i = 0; i < repeats.size() && i < kRepeatsNamed; ++i)
    err << "  written " << repeats[i].first << " times: " << repeats[i].second << "\n";
}

// Takes its own copy of the options, as PrepareReplay is handed a pointer to them and must run
// before they are read.
int Play(sim::Options o) {
  simulate::Replay replay;
  if (!o.replay.empty() && !sim::PrepareReplay(&o, &replay, std::cerr)) return kExitCannotStart;
  std::vector<sim::ScriptLine> lines;
  // The script is read and parsed before any engine exists, so a syntax error shows up before a
  // scene is loaded. Without a script `lines` stays empty.
  if (!o.script.empty()) {
    std::string text, error;
    if (!sim::ReadScriptText(o.script, &text, &error)) {
      std::cerr << "prickle-sim: " << error << "\n";
      return kExitCannotStart;
    }
    if (!sim::ParseScript(text, &lines, &error)) {
      std::cerr << o.script << ": " << error << "\n";
      return kExitScriptFailed;
    }
  }

  // The settings are copied, not moved, because the content folder and echoLog are read again
  // further down.
  headless::Runner runner(engine::EngineConfig(o.settings), o.frameSeconds);
  engine::Engine& engine = runner.GetEngine();
  // The store has to be in place before the scene loads, or its objects would start from the
  // default one.
  if (!o.storeFile.empty())
    engine.SetStore(services::OpenSqliteStore(o.storeFile, engine.GetLog()));

  std::string error;
  if (!engine.LoadSceneList(&error)) {
    std::cerr << "prickle-sim: " << error << "\n";
    return kExitCannotStart;
  }
  const int index = o.scene.empty() ? 0 : engine.SceneIndex(o.scene);
  // The upper bound matters for an empty scene list too: with no scene named the index is 0, and 0
  // >= 0 is refused.
  if (index < 0 || index >= engine.SceneCount()) {
    std::cerr << "prickle-sim: no scene '" << o.scene << "' in "
              << simulate::ContentFolderName(o.settings.contentDir) << "/scenes.json\n";
    return kExitCannotStart;
  }
  if (!engine.LoadSceneNow(index, &error)) {
    std::cerr << error;
    return kExitCannotStart;
  }

  // The replay runs first, so a script given with it works on the state the replay leaves.
  if (!o.replay.empty() && !sim::RunReplay(engine, replay, o, std::cout, std::cerr))
    return kExitScriptFailed;
  sim::ScriptRunner script(runner, std::cout);
  if (!script.Run(lines, o.script == "-" ? "stdin" : o.script, &error)) {
    // Standard output is flushed first, so that the script's own output comes before the error
    // when both go to one terminal.
    std::cout.flush();
    std::cerr << error << "\n";
    // What the game wrote lately often tells why.
    if (!o.settings.echoLog) WriteLogTail(engine.GetLog().TakeNew(), std::cerr);
    return kExitScriptFailed;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // The level designer's bench (simulate, tune, merge) has its own options.
  if (argc >= 2 && (std::string(argv[1]) == "simulate" || std::string(argv[1]) == "tune" ||
                    std::string(argv[1]) == "merge")) {
    // These commands return before the common registration further down, so they register the game
    // types themselves.
    game::RegisterGameTypes();
    // simulate and tune refuse what validate rejects, so no run reports numbers of a broken level.
    const simulate::ContentCheck check = [](const std::string& dir,
                                            const std::vector<std::string>& extras) {
      // Only the list of errors matters to the caller; the printed report is thrown away.
      std::ostringstream ignored;
      std::vector<std::string> errors;
      sim::ValidateContent(dir, extras, ignored, &errors);
      return errors;
    };
    return simulate::RunSimulate(std::vector<std::string>(argv + 1, argv + argc), std::cout,
                                 std::cerr, check);
  }
  if (argc >= 2 && std::string(argv[1]) == "calibrate") {
    game::RegisterGameTypes();
    return simulate::RunCalibrate(std::vector<std::string>(argv + 1, argv + argc), std::cout,
                                  std::cerr);
  }
  sim::Options options;
  std::string error;
  if (!sim::ParseOptions(argc, argv, &options, &error)) {
    std::cerr << "prickle-sim: " << error << "\n\n" << sim::UsageText(options.command);
    return kExitCannotStart;
  }
  if (options.command == sim::Command::Help) {
    std::cout << sim::UsageText(options.helpFor);
    return 0;
  }
  if (options.command == sim::Command::Commands) {
    std::cout << sim::CommandTableMarkdown();
    return 0;
  }
  // Needed before any scene is loaded, and done here, on the main thread, before layout starts its
  // workers. Help and the command table have returned by now and do without it.
  game::RegisterGameTypes();
  // The number of errors is reduced to 0 or 1: POSIX keeps only the low eight bits of an exit
  // status, so 256 errors would read as success.
  if (options.command == sim::Command::Validate)
    return sim::ValidateContent(options.settings.contentDir, options.settings.extraContentDirs,
                                std::cout) == 0
               ? 0
               : kExitScriptFailed;
  if (options.command == sim::Command::Layout)
    return sim::LintLayoutOfContent(options.settings.contentDir, options.settings.extraContentDirs,
                                    options.scene, std::cout) == 0
               ? 0
               : kExitScriptFailed;
  return Play(options);
}
