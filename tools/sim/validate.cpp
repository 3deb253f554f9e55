#include "tools/sim/validate.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/engine.h"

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
  for (const engine::SceneEntry& scene : engine.SceneList())
    for (auto& p : engine.ValidateFile(scene.file, false)) problems.push_back(p);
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
  out << "checked " << engine.SceneCount() << " scenes and " << templates.size()
      << " templates: " << (count == 0 ? "no" : std::to_string(count)) << " problem"
      << (count == 1 ? "" : "s") << "\n";
  return count;
}

}  // namespace sim
