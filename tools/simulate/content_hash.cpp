#include "tools/simulate/content_hash.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/engine.h"

namespace simulate {

namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kFnvOffset = 0xcbf29ce484222325ull;
constexpr std::uint64_t kFnvPrime = 0x100000001b3ull;

void Mix(std::uint64_t* h, const std::string& bytes) {
  for (unsigned char c : bytes) {
    *h ^= c;
    *h *= kFnvPrime;
  }
  // A separator, so "ab"+"c" and "a"+"bc" differ.
  *h ^= 0xff;
  *h *= kFnvPrime;
}

class FileWalk {
public:
  FileWalk(const std::string& contentDir, const std::vector<std::string>& extraDirs)
      : contentDir_(contentDir), extraDirs_(extraDirs) {}

  // Reads `relative` and every .json file its texts name; false when the
  // first one cannot be read.
  bool Add(const std::string& relative) {
    if (files_.count(relative)) return true;
    const std::string full = Resolve(relative);
    std::ifstream in(full, std::ios::binary);
    if (!in) return false;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    files_[relative] = bytes.str();
    const nlohmann::json j = nlohmann::json::parse(files_[relative], nullptr, false);
    if (!j.is_discarded()) Follow(j);
    return true;
  }

  std::string Hash() const {
    std::uint64_t h = kFnvOffset;
    for (const auto& [path, bytes] : files_) {  // in path order
      Mix(&h, path);
      Mix(&h, bytes);
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
  }

private:
  std::string Resolve(const std::string& relative) const {
    std::error_code ec;
    const fs::path primary = fs::path(contentDir_) / relative;
    if (fs::exists(primary, ec)) return primary.string();
    for (const std::string& dir : extraDirs_)
      if (fs::exists(fs::path(dir) / relative, ec)) return (fs::path(dir) / relative).string();
    return primary.string();
  }

  void Follow(const nlohmann::json& j) {
    if (j.is_string()) {
      const std::string& text = j.get_ref<const std::string&>();
      // A file a template or scene names: followed when it is there (a name
      // that only looks like one is just a text).
      if (text.size() > 5 && text.compare(text.size() - 5, 5, ".json") == 0 &&
          text.find("..") == std::string::npos)
        Add(text);
    } else if (j.is_structured()) {
      for (const auto& item : j) Follow(item);
    }
  }

  std::string contentDir_;
  std::vector<std::string> extraDirs_;
  std::map<std::string, std::string> files_;
};

}  // namespace

std::string ContentHash(const std::string& contentDir, const std::vector<std::string>& extraDirs,
                        const std::string& scene, std::string* error) {
  engine::EngineConfig config;
  config.contentDir = contentDir;
  config.extraContentDirs = extraDirs;
  config.echoLog = false;
  config.keepLog = false;
  engine::Engine e(std::move(config));
  std::string why;
  if (!e.LoadSceneList(&why)) {
    if (error) *error = why;
    return "";
  }
  const int index = e.SceneIndex(scene);
  if (index < 0) {
    if (error) *error = "scene " + scene + " is not in the scene list of " + contentDir;
    return "";
  }
  FileWalk walk(contentDir, extraDirs);
  const std::string file = e.SceneFile(index);
  if (!walk.Add(file)) {
    if (error) *error = "cannot read " + file + " in " + contentDir;
    return "";
  }
  return walk.Hash();
}

}  // namespace simulate
