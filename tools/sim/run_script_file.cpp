#include "tools/sim/run_script_file.h"

#include <fstream>
#include <sstream>

#include "platform/headless/runner.h"
#include "tools/sim/script.h"
#include "tools/sim/script_runner.h"

namespace sim {

bool RunScriptFile(std::unique_ptr<engine::Engine>& engine, const std::string& file,
                   std::ostream& out, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    *error = "cannot read the script " + file;
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::vector<ScriptLine> lines;
  std::string why;
  if (!ParseScript(text.str(), &lines, &why)) {
    *error = file + ": " + why;
    return false;
  }
  headless::Runner runner(std::move(engine));
  bool ok = false;
  {
    ScriptRunner script(runner, out);
    ok = script.Run(lines, file, error);
  }
  engine = runner.ReleaseEngine();
  return ok;
}

}  // namespace sim
