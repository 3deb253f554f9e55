/*
 * Turns each finished play into a replay file, then trims the folder. Keep looks up the scene's
 * content hash, builds the replay and writes it; Prune follows only when the write succeeded. The
 * hashes, the running play number and the problem text last from one Keep to the next.
 */
#include "tools/simulate/replay_folder.h"

#include <algorithm>
#include <filesystem>

#include "engine/key_value_store.h"
#include "platform/services/stores.h"
#include "tools/simulate/content_hash.h"
#include "tools/simulate/person_replay.h"

namespace simulate {

namespace fs = std::filesystem;

ReplayFolder::ReplayFolder(std::string folder, std::string contentDir,
                           std::vector<std::string> extraDirs)
    : folder_(std::move(folder)),
      contentDir_(std::move(contentDir)),
      extraDirs_(std::move(extraDirs)) {}

std::string ReplayFolder::DefaultFolder() {
  return (fs::path(services::DefaultStorePath()).parent_path() / "replays").string();
}

void ReplayFolder::Keep(const engine::PlayRecord& record) {
  problem_.clear();
  // A scene met for the first time gets an empty entry, which means not hashed yet; later plays of
  // it reuse the filled one.
  std::string& hash = hashes_[record.scene];
  if (hash.empty()) hash = ContentHash(contentDir_, extraDirs_, record.scene);
  const Replay r = PersonReplay(record, hash);
  std::error_code ec;
  fs::create_directories(folder_, ec);
  const std::string file = (fs::path(folder_) / PersonReplayName(record.scene, kept_++)).string();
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
  // With 303 files, i takes 0, 1 and 2, so the three oldest go.
  for (size_t i = 0; i + kKept < files.size(); ++i) fs::remove(files[i], ec);
}

}  // namespace simulate
