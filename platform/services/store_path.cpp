#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/services/stores.h"

namespace services {
namespace {

const char* const kStoreFileName = "prickle.db";

std::filesystem::path EnvPath(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::filesystem::path(value) : std::filesystem::path();
}

std::filesystem::path StoreFolder() {
  if (auto dataDir = EnvPath("PRICKLE_DATA_DIR"); !dataDir.empty()) return dataDir;
  if (auto xdg = EnvPath("XDG_DATA_HOME"); !xdg.empty()) return xdg / "prickle";
  if (auto home = EnvPath("HOME"); !home.empty()) return home / ".local" / "share" / "prickle";
  // No home at all (a bare service account): keep the store beside the game.
  return ".";
}

}  // namespace

std::string DefaultStorePath() {
  const std::filesystem::path folder = StoreFolder();
  // A folder that cannot be made is not an error here: opening the store then
  // fails, says so on the log and keeps the values in memory.
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  return (folder / kStoreFileName).string();
}

}  // namespace services
