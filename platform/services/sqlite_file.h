#pragma once

#include <sqlite3.h>

#include <string>
#include <vector>

#include "engine/key_value_store.h"

namespace engine {

// How long a write waits for another process (a second copy of the game)
// that is in the middle of its own write.
inline constexpr int kBusyTimeoutMs = 500;

// The value of the `kind` column: which of `text` and `num` the key holds.
enum Kind { kText = 0, kNumber = 1 };

// A broken file is set aside and replaced; a file we merely cannot reach
// (missing folder, disk error, another process holding it) is left alone.
enum class OpenStatus { Ok, ReadOnly, Broken, Unusable };

struct OpenOutcome {
  OpenStatus status;
  std::string reason;
  int code = SQLITE_OK;
};

bool IsCorruption(int rc);
// A stored number as the game's int, held at the nearest end of its range.
int ClampToInt(sqlite3_int64 number);
// What a failed operation's code means for the player's progress.
StoreProblem ProblemOf(int rc);

struct Row {
  bool found = false;
  int kind = kText;
  std::string text;
  sqlite3_int64 number = 0;
};

// One change not yet in the file: a value to write, or a key to delete.
struct Change {
  bool remove = false;
  int kind = kText;
  std::string text;
  int number = 0;
};

class StatementUse;

struct Connection {
  sqlite3* db = nullptr;
  ~Connection() { sqlite3_close_v2(db); }
};

struct Statement {
  sqlite3_stmt* handle = nullptr;
  ~Statement() { sqlite3_finalize(handle); }
};

// An open, checked store file with its statements prepared once. Every
// operation returns SQLITE_OK or the error code, keeping the error's text.
class SqliteFile {
public:
  OpenOutcome Open(const std::string& path);
  // Opens the file for reading only, to copy it where it cannot be opened
  // to write; `asLaidDown` reads it as it lies on the disk, needing no lock
  // files beside it (a folder that cannot be written).
  OpenOutcome OpenToRead(const std::string& path, bool asLaidDown);

  int Read(const std::string& key, Row& row);
  int WriteText(const std::string& key, const std::string& value);
  int WriteNumber(const std::string& key, int value);
  int Delete(const std::string& key);
  int DeleteAll();
  int ListKeys(std::vector<std::string>& keys);
  // Writes every change (after deleting every key, when `clearFirst`) in
  // one transaction: all of them reach the file, or none.
  int Apply(bool clearFirst, const std::vector<std::pair<std::string, Change>>& changes);
  int CopyInto(KeyValueStore& store);
  void SetBusyTimeout(int milliseconds) { sqlite3_busy_timeout(connection_.db, milliseconds); }
  const std::string& LastError() const { return lastError_; }
  // A file about to be set aside is left as it was found: closing it must
  // not fold its write-ahead log into it.
  void KeepAsFound() {
    sqlite3_db_config(connection_.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  }

private:
  int Fail(int rc) {
    lastError_ = sqlite3_errmsg(connection_.db);
    return rc;
  }
  OpenOutcome Outcome(int rc) {
    Fail(rc);
    return {IsCorruption(rc) ? OpenStatus::Broken : OpenStatus::Unusable, lastError_, rc};
  }
  OpenOutcome Connect(const std::string& name, int flags);
  int Query(const char* sql, std::string* firstValue);
  int Finish(StatementUse& use);
  OpenOutcome CheckIntegrity();
  OpenOutcome CheckTables();
  int Prepare(Statement& statement, const char* sql);
  int Write(const std::string& key, const Change& change);

  // Declared first so that it is closed after every statement is finalized.
  Connection connection_;
  Statement read_, writeText_, writeNumber_, delete_, deleteAll_;
  std::string lastError_;
};

}  // namespace engine
