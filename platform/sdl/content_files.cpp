/*
 * Looks a content path up in the main folder, then in the extra ones in order; the first existing
 * match wins.
 */
#include "platform/sdl/content_files.h"

#include <filesystem>

namespace sdl {

std::string ContentFilePath(const ContentFolders& folders, const std::string& relative) {
  namespace fs = std::filesystem;
  const std::string primary = (fs::path(folders.main) / relative).string();
  std::error_code ec;
  if (fs::exists(primary, ec)) return primary;
  for (const std::string& dir : folders.extra) {
    std::string candidate = (fs::path(dir) / relative).string();
    if (fs::exists(candidate, ec)) return candidate;
  }
  // Found nowhere: the main folder's path is returned anyway, so a result does not prove that the
  // file exists.
  return primary;
}

}  // namespace sdl
