#include "tools/sim/validate.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string_view>

#include "engine/engine.h"
#include "tools/sim/design_lint.h"
#include "tools/sim/media_check.h"
#include "tools/simulate/content_folder.h"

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

// A problem met through templates reads "scene: field: template 'T' does not
// load: T: ..."; its cause is the part after the last such link.
constexpr std::string_view kLink = "' does not load: ";

std::string_view CauseOf(std::string_view problem) {
  const std::size_t at = problem.rfind(kLink);
  return at == std::string_view::npos ? problem : problem.substr(at + kLink.size());
}

// The place a problem was met from: the scene and field of its first link.
std::string_view FirstPlaceOf(std::string_view problem) {
  const std::size_t at = problem.find(": template '");
  return at == std::string_view::npos ? problem : problem.substr(0, at);
}

// Writes each problem once. One broken template that many scenes reach (a
// missing piece picture) is one problem to mend: it is written once with the
// places that do not load because of it, instead of once a place.
int WriteProblems(const std::vector<std::string>& problems, std::ostream& out,
                  std::vector<std::string>* errors) {
  std::vector<std::string_view> causes;
  std::map<std::string_view, std::vector<std::string_view>> reachedFrom;
  std::set<std::string_view> seen;
  for (const std::string& p : problems) {
    if (!seen.insert(p).second) continue;
    const std::string_view cause = CauseOf(p);
    auto [it, isNew] = reachedFrom.try_emplace(cause);
    if (isNew) causes.push_back(cause);
    if (cause.size() != p.size()) it->second.push_back(p);
  }
  constexpr std::size_t kPlacesNamed = 3;
  for (const std::string_view cause : causes) {
    const std::vector<std::string_view>& chains = reachedFrom[cause];
    if (chains.size() == 1) {
      out << chains[0] << "\n";  // met one way only: the whole chain says where
      if (errors) errors->emplace_back(chains[0]);
      continue;
    }
    out << cause << "\n";
    if (errors) {
      errors->emplace_back(cause);
      for (const std::string_view chain : chains) errors->emplace_back(chain);
    }
    if (chains.empty()) continue;
    out << "  so " << chains.size() << " places do not load:";
    for (std::size_t i = 0; i < chains.size() && i < kPlacesNamed; ++i)
      out << (i == 0 ? " " : ", ") << FirstPlaceOf(chains[i]);
    if (chains.size() > kPlacesNamed) out << " and " << chains.size() - kPlacesNamed << " more";
    out << "\n";
  }
  return static_cast<int>(causes.size());
}

bool ReadWholeFile(const std::string& path, std::string* out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  *out = std::move(bytes).str();
  return !in.bad();
}

// Reads each picture and sound the loader resolved, once a file, so one that
// is not what its name says is found here instead of as a blank or a silence
// in the game, each read as the game reads it. Sounds left unread (the
// decoders did not open) are a warning.
void CheckMediaFiles(const engine::Engine& engine, std::vector<std::string>& problems,
                     std::vector<std::string>& warnings) {
  std::string noDecoders;
  const std::unique_ptr<MediaDecoders> decoders = MediaDecoders::Open(&noDecoders);
  for (const engine::Engine::MediaFile& file : engine.ResolvedMedia()) {
    if (file.sound && !decoders) {
      warnings.push_back(file.path + ": warning: not read: the sound decoders did not open (" +
                         noDecoders + ")");
      continue;
    }
    std::string bytes;
    if (!ReadWholeFile(file.onDisk, &bytes)) {
      problems.push_back(file.path + ": cannot be read");
      continue;
    }
    const std::string problem =
        CheckMedia(file.sound ? MediaKind::Sound : MediaKind::Picture, file.path, bytes);
    if (!problem.empty()) problems.push_back(file.path + ": " + problem);
  }
}

}  // namespace

int ValidateContent(const std::string& contentDir, const std::vector<std::string>& extraDirs,
                    std::ostream& out, std::vector<std::string>* errors) {
  engine::EngineConfig config;
  config.contentDir = contentDir;
  config.extraContentDirs = extraDirs;
  config.echoLog = false;
  engine::Engine engine(std::move(config));

  out << "content folder " << simulate::ContentFolderName(contentDir) << "\n";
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

  std::vector<std::string> mediaWarnings;
  CheckMediaFiles(engine, problems, mediaWarnings);

  int count = WriteProblems(problems, out, errors);
  for (const std::string& w : mediaWarnings) out << w << "\n";
  // The design checks play each scene that loads, so they come once the
  // loader has had its say.
  int warnings = static_cast<int>(mediaWarnings.size());
  for (const DesignFinding& f : LintDesign(engine, brokenScenes)) {
    out << f.text << "\n";
    (f.error ? count : warnings) += 1;
    if (f.error && errors) errors->push_back(f.text);
  }
  out << "checked " << engine.SceneCount() << " scenes and " << templates.size()
      << " templates: " << (count == 0 ? "no" : std::to_string(count)) << " problem"
      << (count == 1 ? "" : "s");
  if (warnings > 0) out << ", " << warnings << " warning" << (warnings == 1 ? "" : "s");
  out << "\n";
  return count;
}

}  // namespace sim
