#pragma once

#include <sqlite3.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/key_value_store.h"

namespace services {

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
  int systemError = 0;  // the errno of the failed system call, where there was one
};

bool IsCorruption(int rc);
// A stored number as the game's int, held at the nearest end of its range.
int ClampToInt(sqlite3_int64 number);
// What a failed operation's code means for the player's progress. An I/O
// error whose system call ran out of space (the log or its index growing
// on a full disk) is a full disk.
engine::StoreProblem ProblemOf(int rc, int systemError = 0);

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

// Every key of a file and what it held.
using Rows = std::map<std::string, Row>;

bool SameRow(const Row& a, const Row& b);

// What a change kept while the file could not take it writes once it can,
// given what the file held when this store last read it (`seen`) and what
// it holds now (`now`); nothing when the file should keep `now`. Where no
// other copy changed the key meanwhile the change goes in as it is. Where one
// did, the change was decided on a stale view: of two numbers (best stars)
// the larger is kept, a value is written over another copy's (a level is
// open when either copy opened it), and a key the other copy changed is not
// deleted.
std::optional<Change> Reconcile(const Row& seen, const Row& now, const Change& change);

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
  // Hands the file the changes kept while it could not take them, in one
  // transaction (all of them reach the file, or none), each reconciled with
  // what the file holds by then against what it held when `seen` was read.
  // `clearSeen`: every key was deleted since; only the keys still holding
  // what was seen go, so another copy's later progress stays.
  int Merge(const Rows& seen, bool clearSeen,
            const std::vector<std::pair<std::string, Change>>& changes);
  int ReadAll(Rows& rows);
  // The errno of the system call behind the last failure, or 0.
  int SystemError() const { return systemError_; }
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
    systemError_ = sqlite3_system_errno(connection_.db);
    return rc;
  }
  OpenOutcome Outcome(int rc) {
    Fail(rc);
    return {IsCorruption(rc) ? OpenStatus::Broken : OpenStatus::Unusable, lastError_, rc,
            systemError_};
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
  int systemError_ = 0;
};

}  // namespace services
