#include "tools/simulate/replay_folder.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>

#include "engine/key_value_store.h"
#include "platform/services/stores.h"
#include "tools/simulate/content_hash.h"
#include "tools/simulate/replay_file.h"

namespace simulate {

namespace {

namespace fs = std::filesystem;

// A person's swaps are replayed on frames of a sixtieth of a second, each in
// the frame whose game time first reaches the swap's.
constexpr float kReplayFrame = 1.0f / 60.0f;

std::string Stamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

}  // namespace

ReplayFolder::ReplayFolder(std::string folder, std::string contentDir,
                           std::vector<std::string> extraDirs)
    : folder_(std::move(folder)),
      contentDir_(std::move(contentDir)),
      extraDirs_(std::move(extraDirs)) {}

std::string ReplayFolder::DefaultFolder() {
  return (fs::path(engine::DefaultStorePath()).parent_path() / "replays").string();
}

void ReplayFolder::Keep(const engine::PlayRecord& record) {
  problem_.clear();
  std::string& hash = hashes_[record.scene];
  if (hash.empty()) hash = ContentHash(contentDir_, extraDirs_, record.scene);
  Replay r;
  r.scene = record.scene;
  r.contentHash = hash;
  r.hasRandomState = true;
  r.randomState = record.randomState;
  r.frameSeconds = kReplayFrame;
  r.player = "person";
  r.inFrame = true;
  r.decided = true;
  r.won = record.won;
  r.lossReason = record.lossReason;
  r.score = record.score;
  r.stars = record.stars;
  r.movesUsed = record.movesUsed;
  r.frames = std::llround(record.gameSeconds / kReplayFrame);
  for (const engine::PlayRecord::Swap& s : record.swaps) {
    PlayedMove m;
    m.frame = std::max<long long>(0, std::llround(s.gameSeconds / kReplayFrame) - 1);
    if (!r.moves.empty()) m.frame = std::max(m.frame, r.moves.back().frame);
    m.move = {s.ax, s.ay, s.bx, s.by};
    r.moves.push_back(m);
  }
  std::error_code ec;
  fs::create_directories(folder_, ec);
  const std::string file = (fs::path(folder_) / (Stamp() + "-" + std::to_string(kept_++) + "-" +
                                                 record.scene + ".replay"))
                               .string();
  if (!WriteReplayFile(file, r, &problem_)) return;
  Prune();
}

void ReplayFolder::Prune() {
  std::error_code ec;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder_, ec))
    if (entry.path().extension() == ".replay") files.push_back(entry.path());
  if (files.size() <= static_cast<size_t>(kKept)) return;
  // The names begin with the time: the oldest sort first.
  std::sort(files.begin(), files.end());
  for (size_t i = 0; i + kKept < files.size(); ++i) fs::remove(files[i], ec);
}

}  // namespace simulate
