/*
 * Reads one JSON file and grows trees of prototype objects from it, going on after many kinds of
 * mistake so that one run reports several. BuildObject recurses through the children, copies a
 * cached template's prototype where one is named, and hands each behaviour field its JSON value
 * with this compiler as the LoadContext. References to other objects wait in deferred_ until the
 * trees stand, then ResolveAll settles them. A single problem from any step makes Discard delete
 * all that was built. Counts and problems are not reset, so a compiler serves one file.
 */
#include "engine/src/scene_compiler.h"

#include <algorithm>
#include <set>
#include <utility>

#include "engine/registry.h"
#include "engine/src/engine_access.h"
#include "engine/src/registry_internal.h"

namespace engine {

SceneCompiler::SceneCompiler(ContentCache& cache, std::string file, bool isTemplate)
    : cache_(cache), engine_(cache.GetEngine()), file_(std::move(file)), isTemplate_(isTemplate) {}

std::string SceneCompiler::JsonPath() const {
  std::string p;
  // An element of a list field reads "numbers[1]"; any other segment, a key
  // of the file (which may itself start with "["), follows a "/".
  auto isIndex = [](const std::string& s) {
    // In "[12]" the first non-digit after the bracket is at 3, the last position, so it is an
    // index; in "[1a]" it is at 2, so that is a key.
    return s.size() > 2 && s.front() == '[' && s.back() == ']' &&
           s.find_first_not_of("0123456789", 1) == s.size() - 1;
  };
  for (auto& s : path_) p += (s.empty() || isIndex(s)) ? s : "/" + s;
  return p.empty() ? "/" : p;
}

void SceneCompiler::Error(const std::string& problem) {
  problems_.push_back(file_ + ": " + JsonPath() + ": " + problem);
}

bool SceneCompiler::ReadFile(Json* out) {
  if (auto bad = cache_.CheckPath(file_); !bad.empty()) {
    problems_.push_back(file_ + ": " + bad);
    return false;
  }
  std::string text, why;
  if (!ReadTextFile(cache_.FullPath(file_), &text)) {
    problems_.push_back(file_ + ": cannot read the file");
    return false;
  }
  if (!ParseJson(text, out, &why)) {
    problems_.push_back(file_ + ": " + why);
    return false;
  }
  return true;
}

// An unknown top-level key does not stop the build, but its problem still empties the result, as
// Discard clears roots_ before the return. A scene without objects gives an empty list too; only
// Problems() tells the two apart.
std::vector<SceneObject*> SceneCompiler::CompileSceneFile() {
  Json j;
  if (!ReadFile(&j)) return {};
  if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array()) {
    problems_.push_back(file_ + ": /: a scene is an object with an \"objects\" array");
    return {};
  }
  for (auto& [key, value] : j.items())
    if (key != "objects" && key != "comment") {
      PathScope s(*this, key);
      Error("unknown key '" + key + "'");
    }
  PathScope s(*this, "objects");
  for (size_t i = 0; i < j["objects"].size(); ++i) {
    PathScope si(*this, std::to_string(i));
    if (SceneObject* o = BuildObject(j["objects"][i], nullptr, 0)) roots_.push_back(o);
  }
  // Runs even after errors, so that bad references are reported in the same run.
  ResolveAll();
  if (!problems_.empty()) Discard();
  return roots_;
}

// The whole file is one object, the root. Null comes with at least one problem recorded, also when
// the root itself could not be built.
SceneObject* SceneCompiler::CompileTemplateFile() {
  Json j;
  if (!ReadFile(&j)) return nullptr;
  SceneObject* root = BuildObject(j, nullptr, 0);
  if (root) roots_.push_back(root);
  ResolveAll();
  if (!problems_.empty()) {
    Discard();
    return nullptr;
  }
  return root;
}

// Deleting the roots is enough: BuildObject links a child to its parent as soon as it is made, and
// returns null only before making one, so no half-built object lies outside these trees.
void SceneCompiler::Discard() {
  for (SceneObject* r : roots_) EngineAccess::Graph(engine_).DeletePrototypeTree(r);
  roots_.clear();
}

namespace {
const std::set<std::string> kObjectKeys = {"name",     "tags",   "active",     "position",
                                           "rotation", "scale",  "behaviours", "children",
                                           "template", "comment"};
}

namespace {
// The height (0 for a lone object) and size of a compiled tree; walked
// without recursion, though compiled trees are bounded already.
std::pair<int, int> HeightAndCount(const SceneObject& root) {
  int height = 0, count = 0;
  std::vector<std::pair<const SceneObject*, int>> open{{&root, 0}};
  while (!open.empty()) {
    auto [object, depth] = open.back();
    open.pop_back();
    ++count;
    height = std::max(height, depth);
    for (const SceneObject* child : object->Children()) open.push_back({child, depth + 1});
  }
  return {height, count};
}

std::string NestingLimitText() {
  return "objects nest deeper than " + std::to_string(kMaxObjectNesting) + " levels of children";
}
}  // namespace

// Asked before the copy is made, so a refused template is not cloned. A template root placed at
// depth 60 may bring a height of 4 (60 + 4 = 64); a height of 5 is refused.
bool SceneCompiler::CopyFits(const SceneObject& templateRoot, int depth) {
  const auto [height, count] = HeightAndCount(templateRoot);
  if (depth + height > kMaxObjectNesting) {
    Error("the template's copy here makes " + NestingLimitText());
    return false;
  }
  return CountObjects(count - 1);  // the copy's root is counted as this object
}

bool SceneCompiler::CountObjects(int count) {
  // The count does not go down again, so once past the limit every later object is refused too,
  // while tooManyObjects_ keeps the message to one.
  objectCount_ += count;
  if (objectCount_ <= kMaxObjectsPerFile) return true;
  if (!tooManyObjects_) {
    Error("more than " + std::to_string(kMaxObjectsPerFile) + " objects in one file");
  }
  tooManyObjects_ = true;
  return false;
}

// Null means that nothing was made and a problem is recorded; mistakes inside the object are noted
// and the rest is still read. On a template's copy, the keys present replace the copy's values,
// but tags and children are added to those it has.
SceneObject* SceneCompiler::BuildObject(const Json& j, SceneObject* parent, int depth) {
  if (!j.is_object()) {
    Error(std::string("expected an object, found ") + detail::JsonKind(j));
    return nullptr;
  }
  if (depth > kMaxObjectNesting) {
    Error(NestingLimitText());
    return nullptr;
  }
  if (!CountObjects(1)) return nullptr;
  for (auto& [key, value] : j.items())
    if (!kObjectKeys.count(key)) {
      PathScope s(*this, key);
      Error("unknown key '" + key +
            "' (an object has name, tags, active, position, rotation, "
            "scale, behaviours, children or template)");
    }
  SceneObject* o = nullptr;
  bool isInstance = false;
  if (j.contains("template")) {
    PathScope s(*this, "template");
    if (!j["template"].is_string()) {
      Error("expected a template file name");
    } else if (const TemplateAsset* t = LoadTemplate(j["template"].get<std::string>());
               t && CopyFits(*t->root, depth)) {
      // The copy is a prototype as well and hangs under this file's parent, so the keys below
      // change it and not the cached template.
      o = EngineAccess::Graph(engine_).CloneTree(*t->root, parent, true);
      isInstance = true;
    }
  }
  // Also reached when the template did not load or fit: a plain object takes its place, so the
  // remaining keys are still checked.
  if (!o) {
    o = EngineAccess::Graph(engine_).NewObject(true);
    EngineAccess::Graph(engine_).AdoptClone(o, parent, true);
    o->SetName("Object");
  }
  if (j.contains("name")) {
    PathScope s(*this, "name");
    if (j["name"].is_string())
      o->SetName(j["name"].get<std::string>());
    else
      Error("expected a text");
  }
  if (j.contains("tags")) {
    PathScope s(*this, "tags");
    if (!j["tags"].is_array())
      Error("expected an array of texts");
    else
      for (auto& t : j["tags"]) {
        if (t.is_string())
          o->AddTag(t.get<std::string>());
        else
          Error("expected a text");
      }
  }
  if (j.contains("active")) {
    PathScope s(*this, "active");
    bool a = true;
    Codec<bool>::Read(a, j["active"], *this);
    o->activeFlag_ = a;
  }
  if (j.contains("position")) {
    PathScope s(*this, "position");
    Vec3 p;
    Codec<Vec3>::Read(p, j["position"], *this);
    o->SetLocalPosition(p);
  }
  if (j.contains("rotation")) {
    PathScope s(*this, "rotation");
    float r = 0;
    Codec<float>::Read(r, j["rotation"], *this);
    o->SetLocalRotation(r);
  }
  if (j.contains("scale")) {
    PathScope s(*this, "scale");
    const Json& v = j["scale"];
    if (v.is_number()) {
      const float f = v.get<float>();
      o->SetLocalScale({f, f, f});
    } else {
      Vec3 sc{1, 1, 1};
      Codec<Vec3>::Read(sc, v, *this);
      // Two numbers give x and y only; z goes back to 1 whatever the codec left there, so [2, 3]
      // scales by (2, 3, 1).
      if (v.is_array() && v.size() == 2) sc.z = 1;
      o->SetLocalScale(sc);
    }
  }
  if (j.contains("behaviours")) {
    PathScope s(*this, "behaviours");
    ApplyBehaviours(o, j["behaviours"], isInstance);
  }
  if (j.contains("children")) {
    PathScope s(*this, "children");
    if (!j["children"].is_array())
      Error("expected an array of objects");
    else
      for (size_t i = 0; i < j["children"].size(); ++i) {
        PathScope si(*this, std::to_string(i));
        BuildObject(j["children"][i], o, depth + 1);
      }
  }
  return o;
}

void SceneCompiler::ApplyBehaviours(SceneObject* o, const Json& list, bool isInstance) {
  if (!list.is_array()) {
    Error("expected an array of behaviours");
    return;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    PathScope si(*this, std::to_string(i));
    const Json& b = list[i];
    if (!b.is_object() || !b.contains("type") || !b["type"].is_string()) {
      Error("a behaviour is an object with a \"type\" text");
      continue;
    }
    const std::string typeName = b["type"].get<std::string>();
    const TypeInfo* info = engine_.Types().FindType(typeName);
    if (!info) {
      PathScope st(*this, "type");
      Error("unknown behaviour type '" + typeName + "'");
      continue;
    }
    if (!Inside(*info).create) {
      PathScope st(*this, "type");
      Error("behaviour type '" + typeName + "' cannot be placed on its own");
      continue;
    }
    Behaviour* target = nullptr;
    // The first behaviour of the type is taken, including one added by an earlier entry of this
    // list, so on an instance two entries of one type write to the same behaviour. On a plain
    // object each entry makes its own.
    if (isInstance)  // a template instance may change the values of its behaviours
      for (auto& existing : o->Behaviours())
        if (existing->Info() == info) {
          target = existing.get();
          break;
        }
    // Tested only when a behaviour would be added, so an instance already at the limit can still
    // change its values. Going past it ends the whole list, not just this entry.
    if (!target && o->Behaviours().size() >= static_cast<size_t>(kMaxBehavioursPerObject)) {
      Error("more than " + std::to_string(kMaxBehavioursPerObject) + " behaviours on one object");
      return;
    }
    if (!target) {
      auto made = Inside(*info).create();
      EngineAccess::Graph(engine_).AdoptBehaviourClone(o, std::move(made), info);
      target = o->Behaviours().back().get();
    }
    for (auto& [key, value] : b.items()) {
      if (key == "type" || key == "comment") continue;
      PathScope sf(*this, key);
      const FieldInfo* field = info->FindField(key);
      if (!field) {
        Error("unknown field '" + key + "' of " + typeName);
        continue;
      }
      field->read(target, value, *this);
    }
  }
}

void SceneCompiler::ResolveObjectLater(const std::string& objectPath,
                                       std::function<std::string(SceneObject*)> resolve) {
  // The path becomes text now: when ResolveAll runs, path_ has been unwound and no longer names
  // this field.
  deferred_.push_back({objectPath, JsonPath(), std::move(resolve)});
}

SceneObject* SceneCompiler::ResolvePath(const std::string& path) const {
  if (roots_.empty()) return nullptr;
  // In a template, paths start at its root ("." is the root itself); in a
  // scene, at the scene's top-level objects.
  if (isTemplate_ && (path.empty() || path == ".")) return roots_.front();
  if (isTemplate_) return FindPathAmong(roots_.front()->Children(), path);
  return FindPathAmong(roots_, path);
}

// Waiting for complete trees lets a reference name an object that comes later in the file. resolve
// returns an empty text on success, otherwise the reason, which is reported under the path saved
// with the request.
void SceneCompiler::ResolveAll() {
  for (auto& d : deferred_) {
    SceneObject* target = ResolvePath(d.objectPath);
    if (!target) {
      problems_.push_back(file_ + ": " + d.jsonPath + ": no object at path '" + d.objectPath + "'" +
                          (isTemplate_ ? " inside the template" : " in the scene"));
      continue;
    }
    const std::string why = d.resolve(target);
    if (!why.empty()) problems_.push_back(file_ + ": " + d.jsonPath + ": " + why);
  }
  deferred_.clear();
}

// Each problem of the inner file is repeated here under the place that names the template, so
// nested failures read from the outer file inwards. The general message covers a failure without
// details, so null always comes with an error.
const TemplateAsset* SceneCompiler::LoadTemplate(const std::string& path) {
  std::vector<std::string> inner;
  const TemplateAsset* t = cache_.CompileTemplateFile(path, &inner);
  if (!t) {
    if (inner.empty()) Error("cannot load template '" + path + "'");
    for (auto& p : inner) Error("template '" + path + "' does not load: " + p);
  }
  return t;
}

// A null result has its problem recorded, which is enough to fail the whole file; the sound and
// animation loaders work the same way.
const ImageAsset* SceneCompiler::LoadImage(const std::string& path) {
  std::string why;
  const ImageAsset* a = cache_.Image(path, &why);
  if (!a) Error("missing image: " + why);
  return a;
}

const SoundAsset* SceneCompiler::LoadAudio(const std::string& path) {
  std::string why;
  const SoundAsset* a = cache_.Audio(path, &why);
  if (!a) Error("missing sound: " + why);
  return a;
}

const Registry& SceneCompiler::Types() const { return engine_.Types(); }

const ClipAsset* SceneCompiler::LoadAnimation(const std::string& path) {
  std::string why;
  const ClipAsset* a = cache_.Animation(path, &why);
  if (!a) Error("bad animation clip: " + why);
  return a;
}

}  // namespace engine
