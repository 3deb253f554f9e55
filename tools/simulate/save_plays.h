#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "tools/simulate/play.h"
#include "tools/simulate/replay_file.h"
#include "tools/simulate/run_plays.h"

namespace simulate {

// What a run keeps of its plays besides the report: replays of some of them
// (`--save DIR [--which losses|wins|all] [--limit N]`) and a move trace of
// all of them (`--trace FILE.jsonl`).
struct RecordOptions {
  std::string saveDir;
  std::string which = "losses";
  int limit = 20;  // replays per level and bot
  std::string traceFile;
  bool Records() const { return !saveDir.empty(); }
  bool Traces() const { return !traceFile.empty(); }
};

// Whether `arg` is one of the options above.
bool IsRecordOption(const std::string& arg);
// Reads the option at args[*i] (and its value, moving *i on); false with a
// one-line reason in *error.
bool ParseRecordOption(const std::vector<std::string>& args, size_t* i, RecordOptions* o,
                       std::string* error);

// Asks the tasks' plays to keep their moves as the options and the report's
// maps (`maps`) need.
void RequestRecording(const RecordOptions& o, bool maps, std::vector<PlayTask>* tasks);

// The plays of one task that --which picks, worst first for losses (lowest
// score, then most obstacles left), best first for wins (most stars, then
// highest score), in play order for all; at most `limit`.
std::vector<const PlayResult*> PlaysToSave(const std::vector<PlayResult>& plays,
                                           const std::string& which, int limit);

// The replay of one play of a task.
Replay ReplayOf(const PlayTask& task, const PlayResult& play, const std::string& contentHash);

// Writes the replays and the trace the options ask for, saying on `err`
// where the replays went. False (with the reason on `err`) when a file
// cannot be written or a level's content cannot be read for its hash.
bool WriteRecordings(const RecordOptions& o, const std::vector<PlayTask>& tasks,
                     const std::vector<std::vector<PlayResult>>& results, std::ostream& err);

}  // namespace simulate
