/*
 * Turns a content path into a path on disk by trying the main folder, then the extra ones in
 * order; the first that exists wins.
 */
#include "platform/sdl/content_files.h"

#include <filesystem>

#include "engine/engine.h"

namespace desktop {

std::string ContentFilePath(const engine::Engine& engine, const std::string& relative) {
  namespace fs = std::filesystem;
  const std::string primary = (fs::path(engine.ContentDir()) / relative).string();
  std::error_code ec;
  if (fs::exists(primary, ec)) return primary;
  for (const std::string& dir : engine.ExtraContentDirs()) {
    std::string candidate = (fs::path(dir) / relative).string();
    if (fs::exists(candidate, ec)) return candidate;
  }
  // Nothing was found: the caller still gets the main folder's path, which does not exist.
  return primary;
}

}  // namespace desktop
