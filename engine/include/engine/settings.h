#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/system_language.h"

namespace engine {

// What a program tells the engine it runs: where the content is, the random
// seed, the language, the screen and whether the log is echoed. The engine's
// config, a window's session and the tools' options each hold one, so a
// program hands the same settings on whole instead of field by field.
struct Settings {
  std::string contentDir = "content";
  // Looked in, in order, for files the content folder lacks: a test's own
  // content folder holds its scenes and borrows the game's templates.
  std::vector<std::string> extraContentDirs;
  std::uint64_t seed = 1;
  Vec2 screenSize{540, 960};
  SystemLanguage language = SystemLanguage::Other;
  bool echoLog = true;
};

}  // namespace engine
