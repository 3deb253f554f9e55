#include "tools/simulate/save_plays.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include "tools/simulate/content_hash.h"
#include "tools/simulate/options.h"

namespace simulate {

namespace {

namespace fs = std::filesystem;

int FinalObstacles(const PlayResult& r) {
  return r.moves.empty() ? 0 : r.moves.back().obstaclesLeft;
}

std::string FileNameOf(const PlayTask& task, const PlayResult& play) {
  char number[16];
  std::snprintf(number, sizeof number, "%05d", play.index);
  return task.setup.scene + "-" + BotName(task.setup.bot.kind) + "-" + number + ".replay";
}

}  // namespace

bool IsRecordOption(const std::string& a) {
  return a == "--save" || a == "--which" || a == "--limit" || a == "--trace";
}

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
    if (v.empty() || *end != '\0' || n < 1 || n > 1000000) {
      *error = "--limit wants a whole number from 1 to 1000000, not '" + v + "'";
      return false;
    }
    o->limit = static_cast<int>(n);
  }
  return true;
}

void RequestRecording(const RecordOptions& o, std::vector<PlayTask>* tasks) {
  for (PlayTask& t : *tasks) {
    t.setup.recordMoves = o.Records();
    t.setup.traceMoves = o.Traces();
  }
}

std::vector<const PlayResult*> PlaysToSave(const std::vector<PlayResult>& plays,
                                           const std::string& which, int limit) {
  std::vector<const PlayResult*> picked;
  for (const PlayResult& r : plays) {
    const bool lost = r.decided && !r.won;
    if (which == "all" || (which == "wins" && r.won) || (which == "losses" && lost))
      picked.push_back(&r);
  }
  if (which == "losses")
    std::stable_sort(picked.begin(), picked.end(), [](const PlayResult* a, const PlayResult* b) {
      if (a->score != b->score) return a->score < b->score;
      return FinalObstacles(*a) > FinalObstacles(*b);
    });
  if (which == "wins")
    std::stable_sort(picked.begin(), picked.end(), [](const PlayResult* a, const PlayResult* b) {
      if (a->stars != b->stars) return a->stars > b->stars;
      return a->score > b->score;
    });
  if (picked.size() > static_cast<size_t>(limit)) picked.resize(static_cast<size_t>(limit));
  return picked;
}

Replay ReplayOf(const PlayTask& task, const PlayResult& play, const std::string& contentHash) {
  Replay r;
  r.scene = task.setup.scene;
  r.contentHash = contentHash;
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
  if (o.Traces()) {
    std::ofstream trace(o.traceFile, std::ios::binary | std::ios::trunc);
    for (size_t t = 0; t < tasks.size() && trace; ++t)
      for (const PlayResult& play : results[t])
        for (size_t m = 0; m < play.moves.size(); ++m)
          trace << TraceLine(tasks[t].setup.scene, BotName(tasks[t].setup.bot.kind), play.index,
                             static_cast<int>(m + 1), play.moves[m])
                << "\n";
    trace.flush();
    if (!trace) {
      err << o.traceFile << ": cannot write the move trace\n";
      return false;
    }
  }
  if (!o.Records()) return true;
  std::error_code ec;
  fs::create_directories(o.saveDir, ec);
  if (!fs::is_directory(o.saveDir, ec)) {
    err << o.saveDir << ": cannot make the folder for the replays\n";
    return false;
  }
  std::map<std::string, std::string> hashes;  // by scene
  for (size_t t = 0; t < tasks.size(); ++t) {
    const PlaySetup& setup = tasks[t].setup;
    std::string& hash = hashes[setup.scene];
    std::string error;
    if (hash.empty())
      hash = ContentHash(setup.contentDir, setup.extraContentDirs, setup.scene, &error);
    if (hash.empty()) {
      err << error << "\n";
      return false;
    }
    const std::vector<const PlayResult*> picked = PlaysToSave(results[t], o.which, o.limit);
    for (const PlayResult* play : picked) {
      const std::string file = (fs::path(o.saveDir) / FileNameOf(tasks[t], *play)).string();
      if (!WriteReplayFile(file, ReplayOf(tasks[t], *play, hash), &error)) {
        err << error << "\n";
        return false;
      }
    }
    err << "saved " << picked.size() << " " << (o.which == "all" ? "plays" : o.which) << " of "
        << setup.scene << " (" << BotName(setup.bot.kind) << ") in " << o.saveDir;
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
