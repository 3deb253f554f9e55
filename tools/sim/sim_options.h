#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/system_language.h"

namespace sim {

enum class Command { Play, Validate, Layout, Commands, Help };

struct Options {
  Command command = Command::Help;
  // With Help: the command whose usage is asked for (Help itself for all).
  Command helpFor = Command::Help;
  std::string contentDir;  // default: ./content of the current folder
  std::vector<std::string> extraDirs;
  std::string scene;  // default: the first of the scene list
  std::uint64_t seed = 1;
  float frameSeconds = 1.0f / 60.0f;
  std::string script;     // "-" reads standard input
  std::string storeFile;  // empty: a store in memory
  std::string replay;     // a replay to play before the script
  std::string traceFile;  // with a replay: its move trace
  engine::SystemLanguage language = engine::SystemLanguage::Other;
  engine::Vec2 screenSize{540, 960};
  bool echoLog = false;
};

// False with a reason for anything it does not understand.
bool ParseOptions(int argc, char** argv, Options* options, std::string* error);
// The usage of one command, or of all of them for Command::Help.
std::string UsageText(Command command = Command::Help);

}  // namespace sim
