#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace desktop {

// The file on disk behind a content path ("images/tile.svg"): the engine's
// content folder first, then its extra folders, as the engine itself looks.
std::string ContentFilePath(const engine::Engine& engine, const std::string& relative);

}  // namespace desktop
