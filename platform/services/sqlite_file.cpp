/*
 * Keeps keys and values in one SQLite table, where each row holds either a text or a number. Open
 * connects, checks the file for damage, makes or verifies the table and only then prepares the
 * statements that single-key reads and writes reuse, so those need an Open that ended in Ok.
 * OpenToRead stops before that step, which leaves the methods that prepare their own statement,
 * such as ReadAll. Merge replays a batch of changes in one transaction and lets Reconcile decide
 * each conflict with what another process wrote meanwhile.
 */
#include "platform/services/sqlite_file.h"

#include <cerrno>
#include <climits>
#include <utility>

namespace services {
namespace {

// Many copies may start on a fresh install at once: the table is made inside
// one transaction, and only when no other copy made it first.
const char* const kCreateTable =
    "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
    "text TEXT, num INTEGER)";

}  // namespace

// Extended result codes keep the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779, and
// 779 & 0xff gives 11, SQLITE_CORRUPT.
bool IsCorruption(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// SQLite integers have 64 bits, and a bare cast would wrap: 4294967297 would read as 1, while here
// it becomes INT_MAX.
int ClampToInt(sqlite3_int64 number) {
  if (number < INT_MIN) return INT_MIN;
  if (number > INT_MAX) return INT_MAX;
  return static_cast<int>(number);
}

engine::StoreProblem ProblemOf(int rc, int systemError) {
  const int primary = rc & 0xff;
  // A full disk or an exhausted quota can surface as a general I/O or open error, so the system's
  // error number is looked at first; otherwise the switch would call it Unreachable.
  if ((primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN) &&
      (systemError == ENOSPC || systemError == EDQUOT)) {
    return engine::StoreProblem::DiskFull;
  }
  switch (primary) {
    case SQLITE_OK:
      return engine::StoreProblem::None;
    case SQLITE_FULL:
      return engine::StoreProblem::DiskFull;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return engine::StoreProblem::Locked;
    case SQLITE_READONLY:
    case SQLITE_PERM:
      return engine::StoreProblem::ReadOnly;
    // Corruption codes land here too; IsCorruption is what tells them apart.
    default:
      return engine::StoreProblem::Unreachable;
  }
}

// One use of a kept statement; resetting it afterwards ends its read or write.
class StatementUse {
public:
  explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
  ~StatementUse() {
    sqlite3_reset(statement_);
    // Bindings survive a reset, so without this the last key and value would stay bound to the
    // kept statement until its next use.
    sqlite3_clear_bindings(statement_);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

  // The explicit length keeps any zero byte inside the text, and SQLITE_TRANSIENT makes SQLite
  // copy it, so the caller's string may go away before the step. Parameter indexes start at 1,
  // column indexes at 0.
  int BindText(int index, const std::string& text) {
    return sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT,
                               SQLITE_UTF8);
  }
  int BindInt(int index, int value) { return sqlite3_bind_int64(statement_, index, value); }
  int Step() { return sqlite3_step(statement_); }
  std::string Text(int column) {
    const auto* text = sqlite3_column_text(statement_, column);
    // The byte count is asked for after the text, since fetching the text may convert the value
    // and change its length. NULL reads as an empty string.
    return text ? std::string(reinterpret_cast<const char*>(text),
                              static_cast<size_t>(sqlite3_column_bytes(statement_, column)))
                : std::string();
  }
  sqlite3_int64 Int(int column) { return sqlite3_column_int64(statement_, column); }

private:
  sqlite3_stmt* statement_;
};

// A failed open usually still leaves a handle, which holds the error message; it is null only when
// SQLite could not allocate one.
OpenOutcome SqliteFile::Connect(const std::string& name, int flags) {
  const int rc = sqlite3_open_v2(name.c_str(), &connection_.db, flags, nullptr);
  if (rc != SQLITE_OK) {
    return {OpenStatus::Unusable, connection_.db ? sqlite3_errmsg(connection_.db) : "out of memory",
            rc, connection_.db ? sqlite3_system_errno(connection_.db) : 0};
  }
  sqlite3_extended_result_codes(connection_.db, 1);
  return {OpenStatus::Ok, ""};
}

OpenOutcome SqliteFile::Open(const std::string& path) {
  if (OpenOutcome opened = Connect(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
      opened.status != OpenStatus::Ok) {
    return opened;
  }
  // Set before the first query, so a lock held by another copy of the game is waited for instead
  // of failing the open at once.
  sqlite3_busy_timeout(connection_.db, kBusyTimeoutMs);

  if (OpenOutcome integrity = CheckIntegrity(); integrity.status != OpenStatus::Ok)
    return integrity;
  if (OpenOutcome tables = CheckTables(); tables.status != OpenStatus::Ok) return tables;
  // SQLite falls back to read-only when a file cannot be opened for writing, so a successful open
  // proves nothing about writes. This returns before any statement is prepared.
  if (sqlite3_db_readonly(connection_.db, "main") == 1) {
    return {OpenStatus::ReadOnly, "the file is read-only", SQLITE_READONLY};
  }

  // A write-ahead log makes each commit one append to the log file; once
  // SQLite hands it to the system a killed process loses nothing. NORMAL only
  // skips the flush to the disk that a power cut would need.
  for (const char* sql : {"PRAGMA journal_mode = WAL", "PRAGMA synchronous = NORMAL"}) {
    if (int setting = Query(sql, nullptr); setting != SQLITE_OK) return Outcome(setting);
  }
  // The kinds 0 and 1 written here must match kText and kNumber, which readers compare the column
  // with. REPLACE swaps the whole row, so a key that changes kind keeps nothing of its old value.
  // Preparing needs the table to exist, hence the place after CheckTables.
  const std::pair<Statement*, const char*> statements[] = {
      {&read_, "SELECT kind, text, num FROM kv WHERE key = ?1"},
      {&writeText_, "INSERT OR REPLACE INTO kv (key, kind, text, num) VALUES (?1, 0, ?2, NULL)"},
      {&writeNumber_, "INSERT OR REPLACE INTO kv (key, kind, text, num) VALUES (?1, 1, NULL, ?2)"},
      {&delete_, "DELETE FROM kv WHERE key = ?1"},
      {&deleteAll_, "DELETE FROM kv"},
  };
  for (const auto& [statement, sql] : statements) {
    if (int prepared = Prepare(*statement, sql); prepared != SQLITE_OK) return Outcome(prepared);
  }
  return {OpenStatus::Ok, ""};
}

// With asLaidDown SQLite takes no locks and does not look for changes, so the file must stay
// unchanged while open. Success is reported as ReadOnly, not Ok, and the table's shape is not
// checked.
OpenOutcome SqliteFile::OpenToRead(const std::string& path, bool asLaidDown) {
  std::string uri = "file:";
  for (char c : path) {
    // The few characters a file name may hold that a URI reads otherwise.
    if (c == '%' || c == '?' || c == '#') {
      // '?' is 0x3F and becomes "%3F". The percent sign must be escaped too, or a file named
      // "a%20b" would be opened as "a b".
      static const char kHex[] = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[(static_cast<unsigned char>(c) >> 4) & 0xf];
      uri += kHex[static_cast<unsigned char>(c) & 0xf];
    } else {
      uri += c;
    }
  }
  uri += asLaidDown ? "?mode=ro&immutable=1" : "?mode=ro";
  if (OpenOutcome opened = Connect(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
      opened.status != OpenStatus::Ok) {
    return opened;
  }
  if (OpenOutcome integrity = CheckIntegrity(); integrity.status != OpenStatus::Ok)
    return integrity;
  return {OpenStatus::ReadOnly, ""};
}

OpenOutcome SqliteFile::CheckIntegrity() {
  // Reads every page, so garbage, a cut-off file and damaged pages all show
  // up now rather than in the middle of the game.
  std::string verdict;
  if (int rc = Query("PRAGMA quick_check", &verdict); rc != SQLITE_OK) return Outcome(rc);
  // The check can run without an error and still report damage in its rows, so both the code and
  // the verdict count. Only the first row of findings is kept.
  if (verdict != "ok") return {OpenStatus::Broken, "damaged: " + verdict, SQLITE_CORRUPT};
  return {OpenStatus::Ok, ""};
}

OpenOutcome SqliteFile::CheckTables() {
  std::string objects;
  if (int rc = Query("SELECT count(*) FROM sqlite_schema", &objects); rc != SQLITE_OK) {
    return Outcome(rc);
  }
  // The count arrives as text. Only a database with no objects at all gets the table; one that
  // already holds something is left as it is and judged by the shape test below.
  if (objects == "0") {
    if (sqlite3_db_readonly(connection_.db, "main") == 1) {
      return {OpenStatus::Unusable, "the file is read-only", SQLITE_READONLY};
    }
    for (const char* sql : {"BEGIN IMMEDIATE", kCreateTable, "COMMIT"}) {
      if (int rc = Query(sql, nullptr); rc != SQLITE_OK) {
        // Taken before the rollback, whose own result could replace the error being reported.
        OpenOutcome outcome = Outcome(rc);
        Query("ROLLBACK", nullptr);
        return outcome;
      }
    }
  }
  // The table must have exactly our columns with the key as its primary key;
  // anything else is some other program's database.
  std::string shape;
  // For a good table this yields "key:1,kind:0,text:0,num:0", the number being the column's place
  // in the primary key. If kv is missing or is a view, no rows remain, group_concat gives NULL and
  // the shape stays empty, which fails the comparison.
  const char* const shapeQuery =
      "SELECT group_concat(name || ':' || pk, ',') FROM (SELECT name, pk FROM "
      "pragma_table_info('kv') ORDER BY cid) WHERE (SELECT type FROM sqlite_schema WHERE name = "
      "'kv') = 'table'";
  if (int rc = Query(shapeQuery, &shape); rc != SQLITE_OK) return Outcome(rc);
  if (shape != "key:1,kind:0,text:0,num:0") {
    return {OpenStatus::Broken, "it holds no table of keys and values", SQLITE_NOTADB};
  }
  return {OpenStatus::Ok, ""};
}

int SqliteFile::Prepare(Statement& statement, const char* sql) {
  const int rc = sqlite3_prepare_v3(connection_.db, sql, -1, SQLITE_PREPARE_PERSISTENT,
                                    &statement.handle, nullptr);
  return rc == SQLITE_OK ? rc : Fail(rc);
}

// Runs the statement to its end, so an error after the first row is still returned. With no rows,
// firstValue is left untouched.
int SqliteFile::Query(const char* sql, std::string* firstValue) {
  Statement statement;
  if (int rc = Prepare(statement, sql); rc != SQLITE_OK) return rc;
  // Declared after the statement, so it is destroyed first and the reset happens while the handle
  // still exists.
  StatementUse use(statement.handle);
  bool first = true;
  for (;;) {
    const int rc = use.Step();
    if (rc == SQLITE_DONE) return SQLITE_OK;
    if (rc != SQLITE_ROW) return Fail(rc);
    if (first && firstValue) *firstValue = use.Text(0);
    first = false;
  }
}

int SqliteFile::Finish(StatementUse& use) {
  const int rc = use.Step();
  return rc == SQLITE_DONE ? SQLITE_OK : Fail(rc);
}

// A missing key is a success with found false; the row's other fields then keep their earlier
// contents, so look at found first.
int SqliteFile::Read(const std::string& key, Row& row) {
  StatementUse use(read_.handle);
  if (int rc = use.BindText(1, key); rc != SQLITE_OK) return Fail(rc);
  const int rc = use.Step();
  if (rc == SQLITE_DONE) {
    row.found = false;
    return SQLITE_OK;
  }
  if (rc != SQLITE_ROW) return Fail(rc);
  row.found = true;
  row.kind = static_cast<int>(use.Int(0));
  row.text = use.Text(1);
  row.number = use.Int(2);
  return SQLITE_OK;
}

int SqliteFile::WriteText(const std::string& key, const std::string& value) {
  StatementUse use(writeText_.handle);
  if (int rc = use.BindText(1, key); rc != SQLITE_OK) return Fail(rc);
  if (int rc = use.BindText(2, value); rc != SQLITE_OK) return Fail(rc);
  return Finish(use);
}

int SqliteFile::WriteNumber(const std::string& key, int value) {
  StatementUse use(writeNumber_.handle);
  if (int rc = use.BindText(1, key); rc != SQLITE_OK) return Fail(rc);
  if (int rc = use.BindInt(2, value); rc != SQLITE_OK) return Fail(rc);
  return Finish(use);
}

// Deleting a key that is not there also returns SQLITE_OK.
int SqliteFile::Delete(const std::string& key) {
  StatementUse use(delete_.handle);
  if (int rc = use.BindText(1, key); rc != SQLITE_OK) return Fail(rc);
  return Finish(use);
}

int SqliteFile::DeleteAll() {
  StatementUse use(deleteAll_.handle);
  return Finish(use);
}

int SqliteFile::Write(const std::string& key, const Change& change) {
  if (change.remove) return Delete(key);
  return change.kind == kText ? WriteText(key, change.text) : WriteNumber(key, change.number);
}

// Two missing rows are equal whatever their other fields hold, which lets Merge reuse one Row for
// many reads. Only the field that belongs to the kind is compared.
bool SameRow(const Row& a, const Row& b) {
  if (a.found != b.found) return false;
  if (!a.found) return true;
  return a.kind == b.kind && (a.kind == kText ? a.text == b.text : a.number == b.number);
}

// Decides what to write when the row may have changed since it was seen. An unchanged row takes
// the change; a changed one is not deleted, and a higher number in it is not lowered. Seen 1, now
// 3: a change to 2 is dropped, a change to 4 is written. Text replaces whatever is there.
std::optional<Change> Reconcile(const Row& seen, const Row& now, const Change& change) {
  if (SameRow(seen, now)) return change;
  if (change.remove) return std::nullopt;
  if (change.kind == kNumber && now.found && now.kind == kNumber && now.number > change.number) {
    return std::nullopt;
  }
  return change;
}

int SqliteFile::Merge(const Rows& seen, bool clearSeen,
                      const std::vector<std::pair<std::string, Change>>& changes) {
  // Takes the write lock up front, so no other process can write between reading a row and
  // changing it.
  if (int rc = Query("BEGIN IMMEDIATE", nullptr); rc != SQLITE_OK) return rc;
  int rc = SQLITE_OK;
  Row now;
  for (auto it = seen.begin(); clearSeen && rc == SQLITE_OK && it != seen.end(); ++it) {
    rc = Read(it->first, now);
    // A clear removes only rows that still look as they did when seen; keys that others added or
    // changed since then survive.
    if (rc == SQLITE_OK && SameRow(now, it->second)) rc = Delete(it->first);
  }
  const Row absent;
  for (size_t i = 0; rc == SQLITE_OK && i < changes.size(); ++i) {
    const std::string& key = changes[i].first;
    rc = Read(key, now);
    if (rc != SQLITE_OK) break;
    const auto wasSeen = seen.find(key);
    // A key with no entry in the snapshot counts as having been absent.
    const std::optional<Change> merged =
        Reconcile(wasSeen == seen.end() ? absent : wasSeen->second, now, changes[i].second);
    if (merged) rc = Write(key, *merged);
  }
  if (rc == SQLITE_OK) rc = Query("COMMIT", nullptr);
  if (rc != SQLITE_OK) {
    // The rollback is a query too and may overwrite both fields, so the error that caused it is
    // put back afterwards.
    const std::string error = lastError_;
    const int systemError = systemError_;
    Query("ROLLBACK", nullptr);
    lastError_ = error;
    systemError_ = systemError;
  }
  return rc;
}

// On an error the list holds the keys read so far, so the result code must be checked before using
// it.
int SqliteFile::ListKeys(std::vector<std::string>& keys) {
  keys.clear();
  Statement all;
  if (int rc = Prepare(all, "SELECT key FROM kv ORDER BY key"); rc != SQLITE_OK) return rc;
  StatementUse use(all.handle);
  for (;;) {
    const int rc = use.Step();
    if (rc == SQLITE_DONE) return SQLITE_OK;
    if (rc != SQLITE_ROW) return Fail(rc);
    keys.push_back(use.Text(0));
  }
}

int SqliteFile::ReadAll(Rows& rows) {
  rows.clear();
  Statement all;
  if (int rc = Prepare(all, "SELECT key, kind, text, num FROM kv"); rc != SQLITE_OK) return rc;
  StatementUse use(all.handle);
  for (;;) {
    const int rc = use.Step();
    if (rc == SQLITE_DONE) return SQLITE_OK;
    if (rc != SQLITE_ROW) return Fail(rc);
    const int kind = static_cast<int>(use.Int(1));
    // Rows of an unknown kind are left out here, though ListKeys still names their keys.
    if (kind != kText && kind != kNumber) continue;
    Row& row = rows[use.Text(0)];
    row.found = true;
    row.kind = kind;
    if (kind == kText) row.text = use.Text(2);
    if (kind == kNumber) row.number = use.Int(3);
  }
}

}  // namespace services
