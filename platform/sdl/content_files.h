#pragma once

#include <string>
#include <vector>

namespace sdl {

// Where a back end finds the files behind content paths: the engine's content
// folder first, then its extra folders, as the engine itself looks (the
// program hands them in from the engine's settings).
struct ContentFolders {
  std::string main;
  std::vector<std::string> extra;
};

// The file on disk behind a content path ("images/tile.svg").
std::string ContentFilePath(const ContentFolders& folders, const std::string& relative);

}  // namespace sdl
