#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/registry.h"
#include "engine/src/content_cache.h"

namespace engine {

// How deep `children` may nest in one scene or template (a template's
// copy counts with its own depth where it is placed), and how many objects
// one file may make (template copies included): the engine walks object
// trees, and a scene may not ask for more than a phone can hold.
inline constexpr int kMaxObjectNesting = 64;
inline constexpr int kMaxObjectsPerFile = 20000;
// How many behaviours one object may carry (a template's and its copy's
// own together). The game's busiest object has a handful; behaviours look
// their siblings up on their object, so a few thousand would make every
// copy's creation crawl.
inline constexpr int kMaxBehavioursPerObject = 64;

// Turns one scene or template file into prototype objects. Every problem is
// collected as "file: /json/path: what is wrong"; a file with any problem
// keeps nothing (its prototypes are deleted).
class SceneCompiler : public LoadContext {
public:
  SceneCompiler(ContentCache& cache, std::string file, bool isTemplate);
  std::vector<SceneObject*> CompileSceneFile();
  SceneObject* CompileTemplateFile();
  const std::vector<std::string>& Problems() const { return problems_; }

  // LoadContext
  void Error(const std::string& problem) override;
  void PushPath(const std::string& segment) override { path_.push_back(segment); }
  void PopPath() override { path_.pop_back(); }
  void ResolveObjectLater(const std::string& objectPath,
                          std::function<std::string(SceneObject*)> resolve) override;
  const TemplateAsset* LoadTemplate(const std::string& path) override;
  const ImageAsset* LoadImage(const std::string& path) override;
  const SoundAsset* LoadAudio(const std::string& path) override;
  const ClipAsset* LoadAnimation(const std::string& path) override;
  const Registry& Types() const override;

private:
  struct Deferred {
    std::string objectPath;
    std::string jsonPath;
    std::function<std::string(SceneObject*)> resolve;
  };
  bool ReadFile(Json* out);
  SceneObject* BuildObject(const Json& j, SceneObject* parent, int depth);
  // False (with the problem said) when a template's copy at `depth` would
  // nest too deep or make too many objects.
  bool CopyFits(const SceneObject& templateRoot, int depth);
  // Adds made objects to the file's count; false (said once) past the limit.
  bool CountObjects(int count);
  void ApplyBehaviours(SceneObject* o, const Json& list, bool isInstance);
  void ResolveAll();
  SceneObject* ResolvePath(const std::string& path) const;
  std::string JsonPath() const;
  void Discard();

  ContentCache& cache_;
  Engine& engine_;
  std::string file_;
  bool isTemplate_;
  std::vector<std::string> path_;
  std::vector<std::string> problems_;
  std::vector<Deferred> deferred_;
  std::vector<SceneObject*> roots_;
  int objectCount_ = 0;
  bool tooManyObjects_ = false;
};

}  // namespace engine
