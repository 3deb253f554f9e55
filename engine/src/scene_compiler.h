#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/registry.h"
#include "engine/src/content_cache.h"

namespace engine {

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
  SceneObject* BuildObject(const Json& j, SceneObject* parent);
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
};

}  // namespace engine
