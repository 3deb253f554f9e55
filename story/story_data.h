#pragma once

#include <string>
#include <vector>

#include "engine/behaviour.h"

namespace engine {
class Registry;
}

namespace Match3 {

// Designer notes carried on story objects; the game never reads them.

// Tags a marker with the story chapter it belongs to.
class HighlightScrypt : public engine::Behaviour {
public:
  int chapter = 0;
};

// Lines a tutorial scene keeps beside its dialogs.
class TreaningController : public engine::Behaviour {
public:
  std::vector<std::string> lines;
};

class KeyTreaning : public engine::Behaviour {
private:
  std::string treaningPrefix;
};

}  // namespace Match3
