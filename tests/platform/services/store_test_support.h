/*
 * Builds the surroundings of a store test and clears them away in destructors. The folder is
 * deleted with all it holds, and the lock is a second SQLite connection with an open transaction,
 * rolled back on release. The byte and SQL helpers go around the store, so a test can spoil or
 * inspect its file directly. Declare the folder before the stores and locks that use it, so that
 * it is destroyed after them.
 */
#pragma once

// What the store tests share: a folder of their own, SQL run from outside
// the game, another program holding the file's write lock, a quiet log.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/log.h"

namespace engine_test {

namespace fs = std::filesystem;

class TempDir {
public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "prickle-kv-XXXXXX").string();
    // mkdtemp writes the chosen name over the X characters, so it needs a buffer it can change.
    path_ = mkdtemp(pattern.data());
  }
  ~TempDir() {
    std::error_code ignored;
    // The overload with an error code reports a failed removal without throwing from the
    // destructor.
    fs::remove_all(path_, ignored);
  }
  fs::path operator/(const std::string& name) const { return path_ / name; }

private:
  fs::path path_;
};

// A file that cannot be opened reads as an empty string.
inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline void RunSql(const fs::path& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

// A second program in the middle of a long write.
class HeldWriteLock {
public:
  explicit HeldWriteLock(const fs::path& path) {
    EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once. The table `kv` must already exist, so a store
    // has to have opened this path before.
    EXPECT_EQ(sqlite3_exec(db_,
                           "BEGIN IMMEDIATE; INSERT OR REPLACE INTO kv VALUES ('other', 0, "
                           "'x', NULL)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
  }
  ~HeldWriteLock() { Release(); }
  // Can be called early and again by the destructor: the null pointer marks it as done. The
  // rollback means the 'other' row never reaches the file.
  void Release() {
    if (!db_) return;
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
  }

private:
  sqlite3* db_ = nullptr;
};

inline engine::Log QuietLog() {
  engine::Log log;
  log.SetEcho(false);
  return log;
}

inline bool AnyLineHas(const engine::Log& log, const std::string& part) {
  for (const auto& line : log.Lines()) {
    if (line.find(part) != std::string::npos) return true;
  }
  return false;
}

}  // namespace engine_test
