#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/settings.h"

namespace sim {

enum class Command { Play, Validate, Layout, Commands, Help };

struct Options {
  static engine::Settings Defaults() {
    engine::Settings settings;
    settings.contentDir.clear();
    settings.echoLog = false;
    return settings;
  }

  Command command = Command::Help;
  // With Help: the command whose usage is asked for (Help itself for all).
  Command helpFor = Command::Help;
  // The content folder (default: ./content of the current folder) and the
  // extra ones, the seed, the device language, the screen; the log is echoed
  // only with --log.
  engine::Settings settings = Defaults();
  std::string scene;  // default: the first of the scene list
  float frameSeconds = 1.0f / 60.0f;
  std::string script;     // "-" reads standard input
  std::string storeFile;  // empty: a store in memory
  std::string replay;     // a replay to play before the script
  std::string traceFile;  // with a replay: its move trace
};

// False with a reason for anything it does not understand.
bool ParseOptions(int argc, char** argv, Options* options, std::string* error);
// The usage of one command, or of all of them for Command::Help.
std::string UsageText(Command command = Command::Help);

}  // namespace sim
