/*
 * Replays a recorded play and fails when it comes to another outcome than the recorded one.
 * PrepareReplay comes first: it fills the replay from its file and copies scene, seed and frame
 * time into the options. RunReplay then takes that replay and an engine, restores the random state
 * if one was recorded, plays the moves, writes the trace if a file is named, and compares the two
 * outcomes as text. Both report a failure on the error stream and return false.
 */
#include "tools/sim/replay_command.h"

#include <fstream>

#include "tools/simulate/content_hash.h"
#include "tools/simulate/play.h"

namespace sim {

namespace {

// Starts from a copy of the recording, so the fields not overwritten here are equal on both sides
// and cannot cause a difference when the two outcome texts are compared.
simulate::Replay Outcome(const simulate::Replay& recorded, const simulate::PlayResult& r) {
  simulate::Replay played = recorded;
  played.decided = r.decided;
  played.won = r.won;
  played.lossReason = simulate::LossReasonKey(r.lossReason);
  played.score = r.score;
  played.stars = r.stars;
  played.movesUsed = r.movesUsed;
  played.frames = r.frames;
  return played;
}

std::string WhoPlayed(const simulate::Replay& r) {
  if (r.player == "person") return "a person";
  std::string who = "the " + r.player + " bot";
  if (r.hasRun) who += ", play " + std::to_string(r.play) + " of run " + std::to_string(r.runSeed);
  return who;
}

}  // namespace

// The options change only after every check has passed, but *replay may already be filled when
// this returns false, so a caller must not use it then.
bool PrepareReplay(Options* o, simulate::Replay* replay, std::ostream& err) {
  std::string error;
  if (!simulate::ReadReplayFile(o->replay, replay, &error)) {
    err << "prickle-sim: " << error << "\n";
    return false;
  }
  if (!o->scene.empty() && o->scene != replay->scene) {
    err << "prickle-sim: " << o->replay << " is a play of " << replay->scene << ", not of "
        << o->scene << "\n";
    return false;
  }
  // RunReplay hands the same content folders to the play, so the content hashed here is the
  // content the moves are meant for.
  const std::string hash =
      simulate::ContentHash(o->settings.contentDir, o->settings.extraContentDirs, replay->scene);
  if (hash != replay->contentHash) {
    err << "prickle-sim: " << o->replay << ": " << replay->scene
        << " has changed since this play was recorded (its content hash was " << replay->contentHash
        << ", it is " << hash << " in " << o->settings.contentDir
        << "): its moves would be played on another level\n";
    return false;
  }
  o->scene = replay->scene;
  o->settings.seed = replay->seed;
  o->frameSeconds = replay->frameSeconds;
  return true;
}

bool RunReplay(engine::Engine& engine, const simulate::Replay& replay, const Options& o,
               std::ostream& out, std::ostream& err) {
  simulate::PlaySetup setup;
  setup.contentDir = o.settings.contentDir;
  setup.extraContentDirs = o.settings.extraContentDirs;
  setup.traceMoves = !o.traceFile.empty();
  simulate::PlayResult result;
  std::string error;
  // A person's play starts where the game's random source stood, not from a seed.
  if (replay.hasRandomState && !simulate::LoadReplayLevel(engine, replay, &error)) {
    err << o.replay << ": " << error << "\n";
    return false;
  }
  if (!simulate::ReplayInEngine(engine, setup, replay, &result, &error)) {
    err << o.replay << ": " << error << "\n";
    return false;
  }
  // Written before the outcomes are compared, so a replay that ends differently still leaves its
  // trace to look into.
  if (!o.traceFile.empty()) {
    std::ofstream trace(o.traceFile, std::ios::binary | std::ios::trunc);
    for (size_t m = 0; m < result.moves.size(); ++m)
      trace << simulate::TraceLine(replay.scene, replay.player, replay.play,
                                   static_cast<int>(m + 1), result.moves[m])
            << "\n";
    // Writes are buffered, so a full disk may show only once they are pushed out. Without the
    // flush the test below could pass and the stream's destructor would drop the error silently.
    trace.flush();
    if (!trace) {
      err << o.traceFile << ": cannot write the move trace\n";
      return false;
    }
  }
  simulate::Replay played = Outcome(replay, result);
  // A person's game stepped at the screen's own frame times, not at the
  // replay's sixtieths of a second, so its end lands a few frames from the
  // replay's however faithfully the moves were followed: only the rest of
  // the outcome has to match, and the frames are told apart.
  const long long playedFrames = played.frames;
  const bool person = replay.player == "person";
  if (person) played.frames = replay.frames;
  const std::string recorded = simulate::OutcomeText(replay);
  const std::string reached = simulate::OutcomeText(played);
  if (reached != recorded) {
    err << o.replay << ": the replay came to '" << reached << "', but " << WhoPlayed(replay)
        << " came to '" << recorded << "'\n";
    return false;
  }
  out << "replay " << replay.scene << " (" << WhoPlayed(replay) << "): " << reached
      << ", as recorded";
  // Uses the count saved before the override above: for a person played.frames now equals the
  // recorded value and would hide the difference.
  if (playedFrames != replay.frames)
    out << " (ended on frame " << playedFrames << " here, on the person's screen after "
        << replay.frames << ")";
  out << "\n";
  return true;
}

}  // namespace sim
