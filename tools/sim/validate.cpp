#include "tools/sim/validate.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/engine.h"
#include "tools/sim/design_lint.h"

namespace fs = std::filesystem;

namespace sim {

namespace {

// Template files under templates/, as paths relative to the content folder.
std::vector<std::string> TemplateFiles(const std::string& contentDir) {
  std::vector<std::string> files;
  const fs::path root(contentDir);
  std::error_code ec;
  if (!fs::is_directory(root / "templates", ec)) return files;
  for (auto it = fs::recursive_directory_iterator(root / "templates", ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_regular_file(ec) && it->path().extension() == ".json")
      files.push_back(fs::relative(it->path(), root, ec).generic_string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

int ValidateContent(const std::string& contentDir, const std::vector<std::string>& extraDirs,
                    std::ostream& out) {
  engine::EngineConfig config;
  config.contentDir = contentDir;
  config.extraContentDirs = extraDirs;
  config.echoLog = false;
  engine::Engine engine(std::move(config));

  std::vector<std::string> problems;
  std::string listProblem;
  if (!engine.LoadSceneList(&listProblem)) problems.push_back(listProblem);
  std::vector<std::string> brokenScenes;
  for (const engine::SceneEntry& scene : engine.SceneList()) {
    const std::vector<std::string> found = engine.ValidateFile(scene.file, false);
    if (!found.empty()) brokenScenes.push_back(scene.file);
    problems.insert(problems.end(), found.begin(), found.end());
  }
  // Templates a scene reaches are checked with it; the rest (pieces, particles
  // that only code makes) are checked here, and a broken one is named once.
  const std::vector<std::string> templates = TemplateFiles(contentDir);
  for (const std::string& t : templates)
    for (auto& p : engine.ValidateFile(t, true)) problems.push_back(p);

  std::set<std::string> shown;
  int count = 0;
  for (const std::string& p : problems) {
    if (!shown.insert(p).second) continue;
    out << p << "\n";
    ++count;
  }
  // The design checks play each scene that loads, so they come once the
  // loader has had its say.
  int warnings = 0;
  for (const DesignFinding& f : LintDesign(engine, brokenScenes)) {
    out << f.text << "\n";
    (f.error ? count : warnings) += 1;
  }
  out << "checked " << engine.SceneCount() << " scenes and " << templates.size()
      << " templates: " << (count == 0 ? "no" : std::to_string(count)) << " problem"
      << (count == 1 ? "" : "s");
  if (warnings > 0) out << ", " << warnings << " warning" << (warnings == 1 ? "" : "s");
  out << "\n";
  return count;
}

}  // namespace sim
