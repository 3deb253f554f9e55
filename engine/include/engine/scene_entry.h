#pragma once

// One line of the content folder's scene list.

#include <string>

namespace engine {

// One line of the content folder's scene list.
struct SceneEntry {
  std::string name;
  std::string file;  // relative to the content folder
};

}  // namespace engine
