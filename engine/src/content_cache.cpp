/*
 * Finds, checks and keeps the content that scenes use: compiled scenes, templates, images, sounds
 * and animation clips. A request looks in the cache first, then checks the path against the
 * content folders, and only then makes the entry. Entries are owned here and live as long as the
 * cache, so the pointers handed out stay good until then. Compiling a scene or template goes
 * through SceneCompiler, which is given this cache, and clips fetch their frame images from it
 * too. Failures come back as null with a problem text for the caller to show.
 */
#include "engine/src/content_cache.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/src/engine_access.h"
#include "engine/src/scene_compiler.h"

namespace fs = std::filesystem;

namespace engine {

bool ReadTextFile(const std::string& path, std::string* out) {
  // Binary mode keeps the bytes as they are, line ends included. When the file cannot be opened,
  // out is left untouched.
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  *out = ss.str();
  return true;
}

ContentCache::ContentCache(Engine& engine) : engine_(engine) {}

ContentCache::~ContentCache() {
  // The object trees are held by raw pointers and deleted through the engine's scene graph, so the
  // graph must still be alive here.
  for (auto& [path, scene] : scenes_)
    for (SceneObject* r : scene->roots) EngineAccess::Graph(engine_).DeletePrototypeTree(r);
  for (auto& [path, entry] : templates_)
    if (entry.asset) EngineAccess::Graph(engine_).DeletePrototypeTree(entry.asset->root);
}

// Returns an empty text when the path is good, otherwise the reason. Checks on the name alone come
// before those that touch the disk.
std::string ContentCache::CheckPath(const std::string& relative) const {
  if (relative.empty()) return "empty file name";
  if (relative.find('\\') != std::string::npos) return "file names use '/', not '\\'";
  const fs::path p(relative);
  if (p.is_absolute()) return "file names are relative to the content folder";
  // Compares whole parts, so "a/../b.png" is refused while "a..b.png" passes.
  for (const auto& part : p)
    if (part == "..") return "file names may not leave the content folder";
  std::error_code ec;
  const std::string full = FullPath(relative);
  // ReadSceneList compares against this exact text to let a missing scene file through; change the
  // two together.
  if (!fs::is_regular_file(full, ec)) return "no such file in the content folder";
#ifndef __EMSCRIPTEN__
  // The names above stay inside; a link among them may still lead out. (The
  // page's files are the build's own package, which holds no links, and there
  // resolving a name costs a trip through the page's file system for every
  // folder on the way: a third of a second at start on a slow phone.)
  const fs::path real = fs::canonical(full, ec);
  if (ec) return "no such file in the content folder";
  if (!IsInsideContent(real)) {
    return "file names may not leave the content folder (a link leads outside it)";
  }
#endif
  return "";
}

bool ContentCache::IsInsideContent(const fs::path& real) const {
  std::vector<std::string> roots{engine_.ContentDir()};
  const auto& extra = engine_.ExtraContentDirs();
  roots.insert(roots.end(), extra.begin(), extra.end());
  for (const std::string& root : roots) {
    std::error_code ec;
    const fs::path realRoot = fs::canonical(root, ec);
    // A content folder that does not exist is passed over.
    if (ec) continue;
    // Compared part by part, not as text: with root /data/content the file /data/content2/a.png
    // differs at the second part and is outside, though its text begins the same.
    auto [rootEnd, fileAt] =
        std::mismatch(realRoot.begin(), realRoot.end(), real.begin(), real.end());
    if (rootEnd == realRoot.end()) return true;
  }
  return false;
}

std::string ContentCache::FullPath(const std::string& relative) const {
  // The main folder wins over the extra ones, and those are tried in their order. When none has
  // the file, the main folder's path is returned.
  const std::string primary = (fs::path(engine_.ContentDir()) / relative).string();
  std::error_code ec;
  if (fs::exists(primary, ec)) return primary;
  for (const std::string& dir : engine_.ExtraContentDirs()) {
    std::string candidate = (fs::path(dir) / relative).string();
    if (fs::exists(candidate, ec)) return candidate;
  }
  return primary;
}

std::vector<SceneEntry> ContentCache::ReadSceneList(std::string* problem) {
  std::vector<SceneEntry> list;
  const std::string file = "scenes.json";
  // Reading stops at the first problem: the caller gets an empty list and the place in the file,
  // such as "/scenes/2". Only success clears problem.
  auto fail = [&](const std::string& where, const std::string& what) {
    *problem = file + ": " + where + (where.empty() ? "" : ": ") + what;
    return std::vector<SceneEntry>{};
  };
  std::string text;
  if (!ReadTextFile((fs::path(engine_.ContentDir()) / file).string(), &text))
    return fail("", "cannot read the scene list in " + engine_.ContentDir());
  Json j;
  std::string why;
  if (!ParseJson(text, &j, &why)) return fail("", why);
  if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array())
    return fail("", "expected an object with a \"scenes\" array");
  std::set<std::string> names;
  for (size_t i = 0; i < j["scenes"].size(); ++i) {
    const Json& e = j["scenes"][i];
    const std::string at = "/scenes/" + std::to_string(i);
    if (!e.is_object() || !e.contains("name") || !e.contains("file") || !e["name"].is_string() ||
        !e["file"].is_string())
      return fail(at, "expected {\"name\": text, \"file\": text}");
    SceneEntry s{e["name"].get<std::string>(), e["file"].get<std::string>()};
    if (!names.insert(s.name).second)
      return fail(at, "scene name '" + s.name + "' is listed twice");
    // The file name without folder and extension: "scenes/Menu.json" must be listed as "Menu".
    const std::string stem = fs::path(s.file).stem().string();
    if (stem != s.name)
      return fail(at,
                  "a scene is named after its file: '" + s.file + "' must be named '" + stem + "'");
    // A missing scene file is the scene's own problem (validate reports it),
    // not the list's; only a name that leaves the content folder is refused.
    if (auto bad = CheckPath(s.file); !bad.empty() && bad != "no such file in the content folder")
      return fail(at + "/file", bad + ": " + s.file);
    list.push_back(std::move(s));
  }
  problem->clear();
  return list;
}

const CompiledScene* ContentCache::CompileScene(const std::string& file,
                                                std::vector<std::string>* problems) {
  if (auto it = scenes_.find(file); it != scenes_.end()) return it->second.get();
  SceneCompiler compiler(*this, file, false);
  std::vector<SceneObject*> roots = compiler.CompileSceneFile();
  // A failed scene is not kept, so the next request compiles it again and can pick up a mended
  // file.
  if (!compiler.Problems().empty()) {
    if (problems) *problems = compiler.Problems();
    return nullptr;
  }
  auto scene = std::make_unique<CompiledScene>();
  scene->roots = std::move(roots);
  auto* raw = scene.get();
  scenes_[file] = std::move(scene);
  return raw;
}

const TemplateAsset* ContentCache::CompileTemplateFile(const std::string& file,
                                                       std::vector<std::string>* problems) {
  // An entry is made at once and is in one of three states: compiled, compiling, or failed with
  // its problems. Unlike a scene, a failed template is remembered and is not compiled again.
  auto& entry = templates_[file];
  if (entry.asset) return entry.asset.get();
  // Reached when the compiler asks for a template that is still being compiled: if A contains B
  // and B contains A, the second request for A ends here instead of recursing without end.
  if (entry.compiling) {
    if (problems) problems->push_back(file + ": the template contains itself");
    return nullptr;
  }
  if (!entry.problems.empty()) {
    if (problems) *problems = entry.problems;
    return nullptr;
  }
  entry.compiling = true;
  SceneCompiler compiler(*this, file, true);
  SceneObject* root = compiler.CompileTemplateFile();
  auto& again = templates_[file];  // the map may have grown meanwhile
  again.compiling = false;
  // The problems are stored as well as returned, so each later request for this template gets the
  // same list.
  if (!compiler.Problems().empty()) {
    again.problems = compiler.Problems();
    if (problems) *problems = again.problems;
    return nullptr;
  }
  again.asset = std::make_unique<TemplateAsset>();
  again.asset->path = file;
  again.asset->root = root;
  return again.asset.get();
}

const ImageAsset* ContentCache::Image(const std::string& path, std::string* problem) {
  if (auto it = images_.find(path); it != images_.end()) return it->second.get();
  if (auto bad = CheckPath(path); !bad.empty()) {
    *problem = bad + ": " + path;
    return nullptr;
  }
  // Only the path is checked and stored; the picture itself is not read here. Each path has one
  // asset, so equal paths give equal pointers.
  auto a = std::make_unique<ImageAsset>();
  a->path = path;
  auto* raw = a.get();
  images_[path] = std::move(a);
  return raw;
}

const SoundAsset* ContentCache::Audio(const std::string& path, std::string* problem) {
  if (auto it = audio_.find(path); it != audio_.end()) return it->second.get();
  // A bad path is not remembered, so a file added later is found on the next request.
  if (auto bad = CheckPath(path); !bad.empty()) {
    *problem = bad + ": " + path;
    return nullptr;
  }
  auto a = std::make_unique<SoundAsset>();
  a->path = path;
  auto* raw = a.get();
  audio_[path] = std::move(a);
  return raw;
}

namespace {
template <typename Asset>
std::vector<std::string> PathsOf(const std::map<std::string, std::unique_ptr<Asset>>& assets) {
  std::vector<std::string> paths;
  paths.reserve(assets.size());
  // A std::map is walked in key order, so the paths come out sorted. They are the assets requested
  // with success so far, not all files in the folder.
  for (const auto& [path, asset] : assets) paths.push_back(path);
  return paths;
}
}  // namespace

std::vector<std::string> ContentCache::ImagePaths() const { return PathsOf(images_); }
std::vector<std::string> ContentCache::SoundPaths() const { return PathsOf(audio_); }

namespace {
// width is the number of values after the time, 1 or 2. With width 2 the key [0.5, 1, 2] gives
// time 0.5 and value (1, 2, 0); with width 1 y stays 0. A bad key leaves the earlier ones in the
// track, but Animation then drops the whole clip.
bool ReadTrack(const Json& j, KeyframeTrack& track, int width, std::string* problem) {
  if (!j.is_array()) {
    *problem = "expected an array of [time, value...] keys";
    return false;
  }
  for (const Json& k : j) {
    if (!k.is_array() || static_cast<int>(k.size()) != width + 1) {
      *problem = "each key is [time" + std::string(width > 1 ? ", x, y" : ", value") + "]";
      return false;
    }
    for (const Json& n : k)
      if (!n.is_number()) {
        *problem = "keys hold numbers only";
        return false;
      }
    track.times.push_back(k[0].get<float>());
    Vec3 v{k[1].get<float>(), width > 1 ? k[2].get<float>() : 0.0f, 0};
    track.values.push_back(v);
  }
  return true;
}
}  // namespace

const ClipAsset* ContentCache::Animation(const std::string& path, std::string* problem) {
  if (auto it = animations_.find(path); it != animations_.end()) return it->second.get();
  if (auto bad = CheckPath(path); !bad.empty()) {
    *problem = bad + ": " + path;
    return nullptr;
  }
  std::string text, why;
  Json j;
  // why stays empty when the file could not be read, which is how the message tells that from bad
  // JSON.
  if (!ReadTextFile(FullPath(path), &text) || !ParseJson(text, &j, &why)) {
    *problem = path + ": " + (why.empty() ? "cannot read the file" : why);
    return nullptr;
  }
  auto a = std::make_unique<ClipAsset>();
  a->path = path;
  // Returns null so that each check can report and leave in one line. The clip enters the cache
  // only at the end, so a half-read one is never handed out.
  auto fail = [&](const std::string& key, const std::string& what) {
    *problem = path + ": /" + key + ": " + what;
    return nullptr;
  };
  if (!j.is_object()) return fail("", "expected an object");
  for (auto& [key, value] : j.items()) {
    std::string why2;
    if (key == "name") {
      if (!value.is_string()) return fail(key, "expected a text");
      a->name = value.get<std::string>();
    } else if (key == "length") {
      if (!value.is_number()) return fail(key, "expected a number");
      a->length = value.get<float>();
    } else if (key == "loop") {
      if (!value.is_boolean()) return fail(key, "expected true or false");
      a->loop = value.get<bool>();
    } else if (key == "scale") {
      if (!ReadTrack(value, a->scale, 2, &why2)) return fail(key, why2);
    } else if (key == "rotation") {
      if (!ReadTrack(value, a->rotation, 1, &why2)) return fail(key, why2);
    } else if (key == "alpha") {
      if (!ReadTrack(value, a->alpha, 1, &why2)) return fail(key, why2);
    } else if (key == "offset") {
      if (!ReadTrack(value, a->offset, 2, &why2)) return fail(key, why2);
    } else if (key == "frames") {
      if (!value.is_array()) return fail(key, "expected an array of [time, image]");
      for (const Json& f : value) {
        if (!f.is_array() || f.size() != 2 || !f[0].is_number() || !f[1].is_string())
          return fail(key, "each frame is [time, \"images/...\"]");
        std::string bad;
        // Goes through the image cache, so frame images are shared with other users and listed by
        // ImagePaths.
        const ImageAsset* img = Image(f[1].get<std::string>(), &bad);
        if (!img) return fail(key, bad);
        // The two lists grow together: frameTimes[i] belongs to frames[i].
        a->frameTimes.push_back(f[0].get<float>());
        a->frames.push_back(engine::Image{img});
      }
    } else {
      // An unknown key fails the clip, so a misspelt one is noticed instead of silently ignored.
      return fail(key, "unknown key '" + key + "'");
    }
  }
  // Animator::FindClip looks a state up by this name, so a clip without one could not be found.
  if (a->name.empty()) return fail("name", "an animation clip needs a state name");
  auto* raw = a.get();
  animations_[path] = std::move(a);
  return raw;
}

}  // namespace engine
