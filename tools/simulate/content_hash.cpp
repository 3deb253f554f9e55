#include "tools/simulate/content_hash.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace simulate {

namespace {

// FNV-1a, 64 bits: quick, and plenty to tell two contents apart.
class Fnv {
public:
  void Add(const std::string& bytes) {
    for (unsigned char c : bytes) {
      hash_ ^= c;
      hash_ *= 1099511628211ull;
    }
    // A separator, so "ab"+"c" and "a"+"bc" differ.
    hash_ ^= 0xff;
    hash_ *= 1099511628211ull;
  }
  std::string Hex() const {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash_));
    return text;
  }

private:
  std::uint64_t hash_ = 14695981039346656037ull;
};

bool ReadFrom(const std::string& dir, const std::string& relative, std::string* bytes) {
  std::ifstream in(dir + "/" + relative, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  *bytes = std::move(s).str();
  return true;
}

class Reader {
public:
  Reader(const std::string& contentDir, const std::vector<std::string>& extraDirs) {
    dirs_.push_back(contentDir);
    dirs_.insert(dirs_.end(), extraDirs.begin(), extraDirs.end());
  }

  // Adds the file (or that it is missing) and, for JSON, every .json file
  // its strings name. Returns the parsed JSON (null when not JSON).
  nlohmann::json AddFile(const std::string& relative) {
    if (!seen_.insert(relative).second) return nullptr;
    std::string bytes;
    bool found = false;
    for (const std::string& dir : dirs_)
      if (ReadFrom(dir, relative, &bytes)) {
        found = true;
        break;
      }
    hash_.Add(relative);
    hash_.Add(found ? bytes : std::string("\x01missing"));
    if (!found) return nullptr;
    nlohmann::json j = nlohmann::json::parse(bytes, nullptr, false);
    if (j.is_discarded()) return nullptr;
    AddReached(j);
    return j;
  }

  std::string Hex() const { return hash_.Hex(); }

private:
  void AddReached(const nlohmann::json& j) {
    if (j.is_string()) {
      const std::string& s = j.get_ref<const std::string&>();
      if (s.size() > 5 && s.compare(s.size() - 5, 5, ".json") == 0) AddFile(s);
    } else if (j.is_structured()) {
      for (const nlohmann::json& item : j) AddReached(item);
    }
  }

  std::vector<std::string> dirs_;
  std::set<std::string> seen_;
  Fnv hash_;
};

}  // namespace

std::string ContentHash(const std::string& contentDir, const std::vector<std::string>& extraDirs,
                        const std::string& scene) {
  Reader reader(contentDir, extraDirs);
  // The scene list (the game reads it from the content folder) names the
  // level's file and is hashed whole: the level's place in it is part of
  // what a play meets (the next level its results open).
  std::string listBytes;
  ReadFrom(contentDir, "scenes.json", &listBytes);
  const nlohmann::json list = nlohmann::json::parse(listBytes, nullptr, false);
  std::string file = "scenes/" + scene + ".json";
  if (list.is_object() && list.contains("scenes") && list["scenes"].is_array())
    for (const nlohmann::json& entry : list["scenes"])
      if (entry.is_object() && entry.value("name", "") == scene && entry.contains("file") &&
          entry["file"].is_string())
        file = entry["file"].get<std::string>();
  reader.AddFile(file);
  Fnv withList;
  withList.Add(listBytes);
  withList.Add(reader.Hex());
  return withList.Hex();
}

}  // namespace simulate
