#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/simulate/play.h"

namespace simulate {

// The most plays one run may ask for, and the most shards it may be cut into.
inline constexpr long long kMaxPlays = 1000000;
inline constexpr long long kMaxShards = 100000;

// The options of `simulate`, `tune` and `merge` (each takes its own share).
struct Options {
  std::string command = "simulate";  // simulate, tune or merge
  std::string contentDir;            // --content, else ./content of the current folder
  std::vector<std::string> extraContentDirs;
  std::string scene;
  bool all = false;
  int plays = 0;  // 0: the command's own default
  std::uint64_t seed = 1;
  std::vector<BotKind> bots{BotKind::Goal};  // one report per bot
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
  // Play content that validate rejects (a level that cannot be decided, a
  // board that differs from its text) instead of refusing it.
  bool force = false;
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

// --shard auto: the share a batch system gives this process, from its
// environment: a Slurm job array (SLURM_ARRAY_TASK_ID, _MIN, _STEP and
// _COUNT) or a Kubernetes indexed Job (JOB_COMPLETION_INDEX, counted from 0,
// with JOB_COMPLETIONS set to the Job's completions). False with what is
// missing or wrong.
bool ShardFromEnvironment(int* index, int* count, std::string* error);

const char* BotName(BotKind bot);
bool BotFromName(const std::string& name, BotKind* bot);
BotSettings SettingsFor(const Options& o, BotKind bot);
// The usage of a command with every option and its default.
std::string UsageOf(const std::string& command);

}  // namespace simulate
