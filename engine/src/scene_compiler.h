/*
 * One compiler serves one file and one call: create it, call CompileSceneFile or
 * CompileTemplateFile to match isTemplate, then read Problems(). The problem and root lists fill
 * up during that call and are not reset before another. Field readers get the compiler as a
 * LoadContext.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "content_cache.h"
#include "engine/registry.h"

namespace engine {

// Turns one scene or template file into prototype objects. Every problem is
// collected as "file: /json/path: what is wrong"; a file with any problem
// keeps nothing (its prototypes are deleted).
class SceneCompiler : public LoadContext {
public:
  SceneCompiler(ContentCache& cache, std::string file, bool isTemplate);
  std::vector<GameObject*> CompileSceneFile();
  GameObject* CompileTemplateFile();
  const std::vector<std::string>& Problems() const { return problems_; }

  // LoadContext
  void Error(const std::string& problem) override;
  void PushPath(const std::string& segment) override { path_.push_back(segment); }
  void PopPath() override { path_.pop_back(); }
  void ResolveObjectLater(const std::string& objectPath,
                          std::function<std::string(GameObject*)> resolve) override;
  const TemplateAsset* LoadTemplate(const std::string& path) override;
  const ImageAsset* LoadImage(const std::string& path) override;
  const AudioAsset* LoadAudio(const std::string& path) override;
  const AnimationClipAsset* LoadAnimation(const std::string& path) override;

private:
  struct Deferred {
    std::string objectPath;
    std::string jsonPath;
    std::function<std::string(GameObject*)> resolve;
  };
  bool ReadFile(Json* out);
  GameObject* BuildObject(const Json& j, GameObject* parent);
  void ApplyBehaviours(GameObject* o, const Json& list, bool isInstance);
  void ResolveAll();
  GameObject* ResolvePath(const std::string& path) const;
  std::string JsonPath() const;
  void Discard();

  // Held by reference, so the cache must outlive the compiler.
  ContentCache& cache_;
  Engine& engine_;
  std::string file_;
  bool isTemplate_;
  // Segments from the document root to the value being read; each push needs its pop, or later
  // errors name the wrong place.
  std::vector<std::string> path_;
  std::vector<std::string> problems_;
  std::vector<Deferred> deferred_;
  // Top-level objects only, with their children below them; a template adds at most one.
  std::vector<GameObject*> roots_;
};

}  // namespace engine
