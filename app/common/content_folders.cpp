/*
 * Pairs the engine's main content folder with its extra ones.
 */
#include "app/common/content_folders.h"

namespace app {

sdl::ContentFolders ContentFoldersOf(const engine::Engine& engine) {
  return {engine.ContentDir(), engine.ExtraContentDirs()};
}

}  // namespace app
