#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/simulate/play.h"

namespace simulate {

struct Options {
  std::string contentDir;  // empty: the game's own content folder
  std::vector<std::string> extraContentDirs;
  std::string scene;
  bool all = false;
  int plays = 200;
  std::uint64_t seed = 1;
  BotKind bot = BotKind::Random;
  int jobs = 0;  // 0: one per core
  float frameSeconds = 1.0f / 60.0f;
  bool json = false;
  bool help = false;
};

// False with a one-line reason in *error for an unknown or malformed option.
bool ParseOptions(const std::vector<std::string>& args, Options* options, std::string* error);

const char* BotName(BotKind bot);
extern const char* const kUsage;

}  // namespace simulate
