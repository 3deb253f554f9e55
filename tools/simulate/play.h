#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace simulate {

enum class BotKind { Random, Greedy };

// Where a play's level comes from and how the bot plays it.
struct PlaySetup {
  std::string contentDir;
  std::vector<std::string> extraContentDirs;
  std::string scene;
  BotKind bot = BotKind::Random;
  float frameSeconds = 1.0f / 60.0f;  // game time per engine step
};

// What one play came to.
struct PlayResult {
  bool decided = false;  // the level's own rules ended the play
  bool won = false;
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
};

// The seed of play `index` of a run seeded with `runSeed`.
std::uint64_t PlaySeed(std::uint64_t runSeed, int index);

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

private:
  friend bool CheckScene(const PlaySetup& setup, std::string* error);
  bool Load(std::uint64_t seed, std::string* error);

  PlaySetup setup_;
  std::unique_ptr<engine::Engine> engine_;
};

// Loads the level once without playing it: false with the loader's problem
// lines in *error when it does not load or is not a level.
bool CheckScene(const PlaySetup& setup, std::string* error);

// One play in a new engine (LevelPlayer::Play gives the same result).
bool PlayOnce(const PlaySetup& setup, std::uint64_t seed, PlayResult* result,
              std::string* error = nullptr);

}  // namespace simulate
