#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/play_records.h"

namespace simulate {

// Keeps every play a person finishes as a replay file in a folder beside the
// saved state, the newest few hundred; nothing leaves the machine. A play
// that cannot be written is given up (Problem() says why): the game goes on.
class ReplayFolder : public engine::PlayRecords {
public:
  static constexpr int kKept = 300;
  ReplayFolder(std::string folder, std::string contentDir, std::vector<std::string> extraDirs);
  void Keep(const engine::PlayRecord& record) override;
  // What went wrong with the last play kept, or "".
  const std::string& Problem() const { return problem_; }

  // The folder of the player's replays: "replays" beside the saved state.
  static std::string DefaultFolder();

private:
  void Prune();
  std::string folder_, contentDir_;
  std::vector<std::string> extraDirs_;
  std::map<std::string, std::string> hashes_;  // by scene
  int kept_ = 0;
  std::string problem_;
};

}  // namespace simulate
