/*
 * Saves what a finished run recorded: a text trace of every play's moves, and replay files of
 * chosen plays. ParseRecordOption fills the options, RequestRecording passes them to the tasks
 * before they are played, and WriteRecordings does the writing afterwards. Tasks and results run
 * in parallel: results[t] holds the plays of tasks[t]. For the replays, PlaysToSave filters,
 * orders and cuts each task's plays, and ReplayOf turns each one picked into a replay.
 */
#include "tools/simulate/save_plays.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "tools/simulate/content_hash.h"
#include "tools/simulate/options.h"

namespace simulate {

namespace {

namespace fs = std::filesystem;

// Reads the state after the last recorded move, so a play without recorded moves counts as 0.
int FinalObstacles(const PlayResult& r) {
  return r.moves.empty() ? 0 : r.moves.back().obstaclesLeft;
}

std::string FileNameOf(const PlayTask& task, const PlayResult& play) {
  char number[16];
  // Zero padding makes the names sort in play order: play 42 becomes 00042.
  std::snprintf(number, sizeof number, "%05d", play.index);
  return task.setup.scene + "-" + BotName(task.setup.bot.kind) + "-" + number + ".replay";
}

// The lines of one task's plays.
std::string TraceOf(const PlayTask& task, const PlayResult* first, const PlayResult* last) {
  std::string text;
  const char* bot = BotName(task.setup.bot.kind);
  for (const PlayResult* p = first; p != last; ++p)
    for (size_t m = 0; m < p->moves.size(); ++m) {
      text += TraceLine(task.setup.scene, bot, p->index, static_cast<int>(m + 1), p->moves[m]);
      text += '\n';
    }
  return text;
}

// Every task's plays in task and play order. The lines are made on several
// threads (a long run writes millions), a share of the tasks' plays each.
bool WriteTrace(const std::string& file, const std::vector<PlayTask>& tasks,
                const std::vector<std::vector<PlayResult>>& results, std::ostream& err) {
  constexpr size_t kPlaysPerPart = 500;
  // A run of one task's plays, from first up to but not including last. 1200 plays make the parts
  // 0-500, 500-1000 and 1000-1200.
  struct Part {
    size_t task, first, last;
    std::string text;
  };
  std::vector<Part> parts;
  for (size_t t = 0; t < tasks.size(); ++t)
    for (size_t first = 0; first < results[t].size(); first += kPlaysPerPart)
      parts.push_back(Part{t, first, std::min(first + kPlaysPerPart, results[t].size()), {}});
  std::atomic<size_t> next{0};
  const auto work = [&] {
    // The shared counter hands each part to one thread, so its text needs no lock. The vector of
    // parts must not grow once the threads run.
    for (size_t i; (i = next++) < parts.size();) {
      Part& part = parts[i];
      const auto& plays = results[part.task];
      part.text = TraceOf(tasks[part.task], plays.data() + part.first, plays.data() + part.last);
    }
  };
  std::vector<std::thread> threads;
  const size_t jobs = std::min<size_t>(static_cast<size_t>(DefaultJobs()), parts.size());
  // Counts from 1 because the calling thread works too. Without parts no thread starts and the
  // trace comes out empty.
  for (size_t j = 1; j < jobs; ++j) threads.emplace_back(work);
  work();
  for (std::thread& t : threads) t.join();
  std::ofstream trace(file, std::ios::binary | std::ios::trunc);
  // Parts are written in the order they were made, whichever thread finished first, so the file
  // does not depend on the number of threads.
  for (const Part& part : parts) trace << part.text;
  trace.flush();
  if (!trace) {
    err << file << ": cannot write the move trace\n";
    return false;
  }
  return true;
}

}  // namespace

bool IsRecordOption(const std::string& a) {
  return a == "--save" || a == "--which" || a == "--limit" || a == "--trace";
}

// Takes the option at *i and leaves *i on its value, so the caller's own step moves past both. Ask
// IsRecordOption first: a name that is none of the other three is read as --limit.
bool ParseRecordOption(const std::vector<std::string>& args, size_t* i, RecordOptions* o,
                       std::string* error) {
  const std::string& a = args[*i];
  if (*i + 1 >= args.size()) {
    *error = a + " needs a value";
    return false;
  }
  const std::string& v = args[++*i];
  if (a == "--save") {
    o->saveDir = v;
  } else if (a == "--trace") {
    o->traceFile = v;
  } else if (a == "--which") {
    if (v != "losses" && v != "wins" && v != "all") {
      *error = "--which is losses, wins or all, not '" + v + "'";
      return false;
    }
    o->which = v;
  } else {
    char* end = nullptr;
    const long n = std::strtol(v.c_str(), &end, 10);
    // strtol stops at the first character it cannot use, so "12x" fails on *end. A number too big
    // for long comes back as the largest long and fails the upper bound.
    if (v.empty() || *end != '\0' || n < 1 || n > 1000000) {
      *error = "--limit wants a whole number from 1 to 1000000, not '" + v + "'";
      return false;
    }
    o->limit = static_cast<int>(n);
  }
  return true;
}

void RequestRecording(const RecordOptions& o, bool maps, std::vector<PlayTask>* tasks) {
  for (PlayTask& t : *tasks) {
    // Maps need the recorded moves as well, even when no replay is saved.
    t.setup.recordMoves = o.Records() || maps;
    t.setup.traceMoves = o.Traces();
  }
}

// The pointers lead into `plays`, which must stay alive and unchanged while they are used.
std::vector<const PlayResult*> PlaysToSave(const std::vector<PlayResult>& plays,
                                           const std::string& which, int limit) {
  std::vector<const PlayResult*> picked;
  for (const PlayResult& r : plays) {
    // An undecided play is no loss; "all" still takes it.
    const bool lost = r.decided && !r.won;
    if (which == "all" || (which == "wins" && r.won) || (which == "losses" && lost))
      picked.push_back(&r);
  }
  if (which == "losses")
    std::stable_sort(picked.begin(), picked.end(), [](const PlayResult* a, const PlayResult* b) {
      // Lowest score first, then most obstacles left: 200 comes before 500 with 7 left, and that
      // before 500 with 3 left. Full ties keep their play order.
      if (a->score != b->score) return a->score < b->score;
      return FinalObstacles(*a) > FinalObstacles(*b);
    });
  if (which == "wins")
    std::stable_sort(picked.begin(), picked.end(), [](const PlayResult* a, const PlayResult* b) {
      // Stars outweigh score: three stars with 900 points come before two stars with 5000.
      if (a->stars != b->stars) return a->stars > b->stars;
      return a->score > b->score;
    });
  // Cut only after sorting, so the limit keeps the worst losses or the best wins; for "all" it
  // keeps the first plays of the run.
  if (picked.size() > static_cast<size_t>(limit)) picked.resize(static_cast<size_t>(limit));
  return picked;
}

Replay ReplayOf(const PlayTask& task, const PlayResult& play, const std::string& contentHash) {
  Replay r;
  r.scene = task.setup.scene;
  r.contentHash = contentHash;
  // The same seed RunTasks gave this play, so the replay starts from the same random numbers. The
  // run's seed and the play's index are kept beside it to find the play in its run.
  r.seed = PlaySeed(task.seed, play.index);
  r.frameSeconds = task.setup.frameSeconds;
  r.player = BotName(task.setup.bot.kind);
  r.skill = SkillOf(task.setup.bot);
  r.paceSeconds = PaceOf(task.setup.bot, play.timerLevel);
  r.hasRun = true;
  r.runSeed = task.seed;
  r.play = play.index;
  r.decided = play.decided;
  r.won = play.won;
  r.lossReason = LossReasonKey(play.lossReason);
  r.score = play.score;
  r.stars = play.stars;
  r.movesUsed = play.movesUsed;
  r.frames = play.frames;
  r.moves = play.moves;
  return r;
}

bool WriteRecordings(const RecordOptions& o, const std::vector<PlayTask>& tasks,
                     const std::vector<std::vector<PlayResult>>& results, std::ostream& err) {
  // The trace covers every play, whatever --which and --limit say. If it fails, no replays are
  // written.
  if (o.Traces() && !WriteTrace(o.traceFile, tasks, results, err)) return false;
  if (!o.Records()) return true;
  std::error_code ec;
  fs::create_directories(o.saveDir, ec);
  // This test decides, not the error of create_directories: a folder that was already there is
  // fine, a plain file of that name is not.
  if (!fs::is_directory(o.saveDir, ec)) {
    err << o.saveDir << ": cannot make the folder for the replays\n";
    return false;
  }
  std::map<std::string, std::string> hashes;  // by scene
  for (size_t t = 0; t < tasks.size(); ++t) {
    const PlaySetup& setup = tasks[t].setup;
    std::string& hash = hashes[setup.scene];
    // Several tasks may share a scene, so its content is hashed for the first and reused for the
    // others.
    if (hash.empty()) hash = ContentHash(setup.contentDir, setup.extraContentDirs, setup.scene);
    std::string error;
    const std::vector<const PlayResult*> picked = PlaysToSave(results[t], o.which, o.limit);
    for (const PlayResult* play : picked) {
      const std::string file = (fs::path(o.saveDir) / FileNameOf(tasks[t], *play)).string();
      // The first failed write ends the whole job; replays written before it stay in the folder.
      if (!WriteReplayFile(file, ReplayOf(tasks[t], *play, hash), &error)) {
        err << error << "\n";
        return false;
      }
    }
    err << "saved " << picked.size() << " " << (o.which == "all" ? "plays" : o.which) << " of "
        << setup.scene << " (" << BotName(setup.bot.kind) << ") in " << o.saveDir;
    // front() needs a picked play. After the sort it is the worst loss or the best win, so its
    // file is named as the one to open first.
    if (!picked.empty())
      err << (o.which == "losses" ? ", the worst first: "
              : o.which == "wins" ? ", the best first: "
                                  : ": ")
          << FileNameOf(tasks[t], *picked.front());
    err << "\n";
  }
  return true;
}

}  // namespace simulate
