/*
 * Settles which content folder a tool reads: a given one is taken unchecked, otherwise
 * content/scenes.json must exist under the current folder, or the caller gets a message to print.
 */
#include "tools/simulate/content_folder.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace simulate {

std::string ContentFolderName(const std::string& dir) {
  std::error_code ec;
  // Also accepts a path whose last parts do not exist; if resolving fails, the name comes back as
  // given.
  const fs::path full = fs::weakly_canonical(fs::absolute(dir, ec), ec);
  return ec ? dir : full.generic_string();
}

bool FindContentFolder(const std::string& given, std::string* dir, std::string* error) {
  if (!given.empty()) {
    *dir = given;
    return true;
  }
  std::error_code ec;
  if (fs::is_regular_file("content/scenes.json", ec)) {
    *dir = "content";
    return true;
  }
  const fs::path here = fs::current_path(ec);
  *error = "no --content DIR given, and no content folder here: looked for " +
           (here / "content" / "scenes.json").generic_string() +
           "; give --content DIR or run from the folder that holds content/";
#ifdef PRICKLE_DEFAULT_CONTENT_DIR
  *error += std::string(" (the game's own: ") + PRICKLE_DEFAULT_CONTENT_DIR + ")";
#endif
  return false;
}

}  // namespace simulate
