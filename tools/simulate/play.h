#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tools/simulate/bot.h"
#include "tools/simulate/move_trace.h"
#include "tools/simulate/population.h"
#include "tools/simulate/replay_file.h"

namespace engine {
class Engine;
}

namespace simulate {

// Level numbers to play with in place of the scene file's (tuning tries
// them without writing the file); -1 keeps the file's value.
struct LevelOverrides {
  int moves = -1;    // numMoves of a level with a move limit
  int seconds = -1;  // timeInSeconds of a timer level
  int score1Star = -1, score2Star = -1, score3Star = -1;
  bool Any() const {
    return moves >= 0 || seconds >= 0 || score1Star >= 0 || score2Star >= 0 || score3Star >= 0;
  }
};

// Where a play's level comes from and how the bot plays it.
struct PlaySetup {
  std::string contentDir;
  std::vector<std::string> extraContentDirs;
  std::string scene;
  BotSettings bot;
  float frameSeconds = 1.0f / 60.0f;  // game time per engine step
  // The first steps' own lengths, for a person's replay (Replay::screenFrames).
  std::vector<float> screenFrames;
  LevelOverrides overrides;
  // Make what is only there to be seen (particles, floating points, cell
  // tiles), as the game does. Nothing draws a play, so the simulator leaves
  // them out; this is for showing that doing so changes no outcome. An
  // engine keeps the choice of the first setup it was made for.
  bool drawn = false;
  // Keep every accepted swap in PlayResult::moves (for replays), and with
  // `traceMoves` what each one cleared, made, fired and hit.
  bool recordMoves = false;
  bool traceMoves = false;
  // Players instead of `bot` alone: each play's player drawn from its seed
  // (the bot's kind stays).
  Population population;
};

// Why a decided play was lost.
enum class LossReason {
  None,           // won or undecided
  ObstaclesLeft,  // the moves ran out with obstacles still on the board
  ScoreShort,     // the moves ran out below the target score
  TimeUp,         // the countdown ended below the target score
};
inline constexpr int kLossReasonCount = 4;
const char* LossReasonKey(LossReason reason);  // "obstacles_left", "score_short", "time_up"

// What one play came to.
struct PlayResult {
  int index = -1;        // the play's number in its run (its seed is PlaySeed(runSeed, index))
  bool decided = false;  // the level's own rules ended the play
  bool won = false;
  LossReason lossReason = LossReason::None;
  bool stuck = false;  // no move for too long, or the level never decided
  bool timerLevel = false;
  int stars = 0;
  int score = 0;
  int movesUsed = 0;     // as the level counts them; the bot's swaps on a timer level
  int movesLeft = -1;    // at the decision, on levels with a move limit; -1 otherwise
  int botMoves = 0;      // swaps the board accepted
  int refusedMoves = 0;  // swaps the bot expected to work and the board refused
  int resets = 0;        // boards without a move cleared and refilled
  double gameSeconds = 0;
  long long frames = 0;
  double coreSeconds = 0;  // the worker thread's processor time on this play (not kept in reports)
  std::vector<PlayedMove> moves;  // with PlaySetup::recordMoves or traceMoves
  // Likewise: the kind of every cell when the play ended (row-major, the
  // board's numbering), for the maps of where a level is lost.
  std::vector<signed char> endKinds;
  int boardWidth = 0;
  // When the play began and ended, in seconds from the start of its run (not kept in reports).
  double wallStart = 0, wallEnd = 0;
};

// The seed of play `index` of a run seeded with `runSeed`.
std::uint64_t PlaySeed(std::uint64_t runSeed, int index);

// The numbers of a level as its scene file sets them.
struct LevelNumbers {
  enum class Kind { Moves, Obstacles, Timer } kind = Kind::Moves;
  int limit = 0;  // numMoves, or timeInSeconds on a timer level
  int score1Star = 0, score2Star = 0, score3Star = 0;
  std::string file;  // the scene file, relative to the content folder
};

// Plays the level again and again in one engine of its own, which keeps what
// it compiled of the content between plays. Every play starts from an empty
// store, the time scale 1 and its own seed, as it would in a new engine.
class LevelPlayer {
public:
  explicit LevelPlayer(PlaySetup setup);
  ~LevelPlayer();
  LevelPlayer(const LevelPlayer&) = delete;
  LevelPlayer& operator=(const LevelPlayer&) = delete;

  // Plays the level to the end. False with the loader's problem lines in
  // *error when the scene does not load or holds no board.
  bool Play(std::uint64_t seed, PlayResult* result, std::string* error = nullptr);
  // The same for another level or bot of the same content folders, in the
  // same engine (a worker of a run over many levels).
  bool Play(const PlaySetup& setup, std::uint64_t seed, PlayResult* result,
            std::string* error = nullptr);

  // Plays recorded swaps instead of a bot's: each at its frame, between
  // frames or (`inFrame`) inside a frame's input as a finger's. False with
  // the reason in *error when the scene does not load or the board refuses a
  // recorded swap (the level is not the one the moves were made on).
  bool Replay(const PlaySetup& setup, std::uint64_t seed, const std::vector<PlayedMove>& moves,
              bool inFrame, PlayResult* result, std::string* error = nullptr);

  // Loads the level of `setup` without playing it, in this engine (checks of
  // many levels share what they compile); false as CheckScene.
  bool Check(const PlaySetup& setup, std::string* error = nullptr);

private:
  friend bool ReadLevelNumbers(const PlaySetup& setup, LevelNumbers* numbers, std::string* error);
  bool Load(const PlaySetup& setup, std::uint64_t seed, std::string* error);

  PlaySetup setup_;
  std::unique_ptr<engine::Engine> engine_;
};

// Loads the level once and reads its numbers; false as CheckScene.
bool ReadLevelNumbers(const PlaySetup& setup, LevelNumbers* numbers, std::string* error);

// Loads the level once without playing it: false with the loader's problem
// lines in *error when it does not load or is not a level.
bool CheckScene(const PlaySetup& setup, std::string* error);

// Plays recorded swaps on the level `e` shows now, loaded with the play's
// seed (prickle-sim play --replay), as LevelPlayer::Replay does.
bool ReplayInEngine(engine::Engine& e, const PlaySetup& setup, const std::vector<PlayedMove>& moves,
                    bool inFrame, PlayResult* result, std::string* error);
// The same for a replay as its file gives it: its level, moves, input and
// steps (a person's screen's, then its frame time); `setup` gives the rest.
bool ReplayInEngine(engine::Engine& e, PlaySetup setup, const Replay& replay, PlayResult* result,
                    std::string* error);

// One play in a new engine (LevelPlayer::Play gives the same result).
bool PlayOnce(const PlaySetup& setup, std::uint64_t seed, PlayResult* result,
              std::string* error = nullptr);

}  // namespace simulate
