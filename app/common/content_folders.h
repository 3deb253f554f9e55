#pragma once

#include "engine/engine.h"
#include "platform/sdl/content_files.h"

namespace app {

// Where the back end finds the files behind the engine's content paths: the
// folders the engine was made with, looked in the same order.
sdl::ContentFolders ContentFoldersOf(const engine::Engine& engine);

}  // namespace app
