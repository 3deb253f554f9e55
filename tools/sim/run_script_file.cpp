/*
 * Reads a whole script, parses it, and runs it through a headless runner that holds the engine
 * only for the length of the run.
 */
#include "tools/sim/run_script_file.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/headless/runner.h"
#include "tools/sim/script.h"
#include "tools/sim/script_runner.h"

namespace sim {

bool ReadScriptText(const std::string& file, std::string* text, std::string* error) {
  std::ostringstream ss;
  if (file == "-") {
    ss << std::cin.rdbuf();
    *text = ss.str();
    return true;
  }
  std::error_code ec;
  // On some systems a folder opens as a stream and reads as empty text, so it is refused first.
  // With ec a missing path gives false here instead of throwing, and the open below reports it.
  if (std::filesystem::is_directory(file, ec)) {
    *error = "the script " + file + " is a folder, not a file";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    *error = "cannot read the script " + file;
    return false;
  }
  ss << in.rdbuf();
  *text = ss.str();
  return true;
}

bool RunScriptFile(std::unique_ptr<engine::Engine>& engine, const std::string& file,
                   std::ostream& out, std::string* error) {
  std::string text;
  if (!ReadScriptText(file, &text, error)) return false;
  std::vector<ScriptLine> lines;
  std::string why;
  if (!ParseScript(text, &lines, &why)) {
    *error = file + ": " + why;
    return false;
  }
  // From here until ReleaseEngine the caller's pointer is null.
  headless::Runner runner(std::move(engine));
  bool ok = false;
  {
    // The inner block destroys the script runner, which was built on the headless runner, before
    // the engine is taken back out. The engine is returned after a failed script too.
    ScriptRunner script(runner, out);
    ok = script.Run(lines, file, error);
  }
  engine = runner.ReleaseEngine();
  return ok;
}

}  // namespace sim
