#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/simulate/play.h"
#include "tools/simulate/save_plays.h"

namespace simulate {

// The options of `simulate`, `tune` and `merge` (each takes its own share).
struct Options {
  std::string command = "simulate";  // simulate, tune or merge
  std::string contentDir;            // empty: the game's own content folder
  std::vector<std::string> extraContentDirs;
  std::string scene;
  bool all = false;
  int plays = 0;  // 0: the command's own default
  std::uint64_t seed = 1;
  std::vector<BotKind> bots{BotKind::Random};  // one report per bot
  bool botGiven = false;
  double skill = -1;  // below 0: each bot's own default
  double paceSeconds = -1;
  int jobs = 0;  // 0: one per core
  float frameSeconds = 1.0f / 60.0f;
  bool json = false;
  bool csv = false;
  std::string reportFile;              // .html or .svg: the difficulty curve
  int shardIndex = 1, shardCount = 1;  // --shard I/N: plays i with i % N == I - 1
  bool shard = false;                  // a shard's report: JSON with every play, for merge
  RecordOptions record;                // --save, --which, --limit, --trace
  Population population;               // --players FILE, --skill LO:HI
  // tune
  double winRate = -1;
  double twoStarShare = 0.5, threeStarShare = 0.2;  // of the wins
  double tolerance = 0.05;                          // of the win rate
  bool write = false;
  // merge
  std::vector<std::string> inputs;
  bool help = false;
};

// False with a one-line reason in *error for an unknown or malformed option.
// `args` starts with the command word (simulate, tune or merge) or not at all.
bool ParseOptions(const std::vector<std::string>& args, Options* options, std::string* error);

const char* BotName(BotKind bot);
bool BotFromName(const std::string& name, BotKind* bot);
BotSettings SettingsFor(const Options& o, BotKind bot);
const char* UsageOf(const std::string& command);

}  // namespace simulate
