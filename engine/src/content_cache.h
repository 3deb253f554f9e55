#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/registry.h"
#include "engine/src/content_json.h"

namespace engine {

struct CompiledScene {
  std::vector<SceneObject*> roots;  // prototypes, copied on every load
};

// Reads content files (scene list, scenes, templates, images, sounds,
// animation clips) once per engine and keeps what they compile to. Every path
// is relative to the content folder and may not leave it.
class ContentCache {
public:
  explicit ContentCache(Engine& engine);
  ~ContentCache();

  std::vector<SceneEntry> ReadSceneList(std::string* problem);
  // Null with every problem (file, JSON path, what is wrong) when the file
  // does not compile; nothing of it is kept then.
  const CompiledScene* CompileScene(const std::string& file, std::vector<std::string>* problems);
  const TemplateAsset* CompileTemplateFile(const std::string& file,
                                           std::vector<std::string>* problems);

  const ImageAsset* Image(const std::string& path, std::string* problem);
  const SoundAsset* Audio(const std::string& path, std::string* problem);
  const ClipAsset* Animation(const std::string& path, std::string* problem);
  // The pictures and sounds met so far, in path order.
  std::vector<std::string> ImagePaths() const;
  std::vector<std::string> SoundPaths() const;

  // "" when `relative` names a file inside the content folder, else why not.
  // Checked both as written and after following links.
  std::string CheckPath(const std::string& relative) const;
  std::string FullPath(const std::string& relative) const;
  Engine& GetEngine() { return engine_; }

private:
  // Whether a path with every link followed lies in the content folder or
  // one of the extra ones.
  bool IsInsideContent(const std::filesystem::path& real) const;
  struct TemplateEntry {
    std::unique_ptr<TemplateAsset> asset;
    std::vector<std::string> problems;
    bool compiling = false;
  };
  Engine& engine_;
  std::map<std::string, std::unique_ptr<CompiledScene>> scenes_;
  std::map<std::string, TemplateEntry> templates_;
  std::map<std::string, std::unique_ptr<ImageAsset>> images_;
  std::map<std::string, std::unique_ptr<SoundAsset>> audio_;
  std::map<std::string, std::unique_ptr<ClipAsset>> animations_;
};

// Reads a whole file; false when it cannot be read.
bool ReadTextFile(const std::string& path, std::string* out);

}  // namespace engine
