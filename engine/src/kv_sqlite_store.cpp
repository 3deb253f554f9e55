#include <sqlite3.h>

#include <climits>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/key_value_store.h"
#include "engine/log.h"

namespace engine {
namespace {

// How long a write waits for another process (a second copy of the game)
// that is in the middle of its own write.
const int kBusyTimeoutMs = 500;

// The value of the `kind` column: which of `text` and `num` the key holds.
enum Kind { kText = 0, kNumber = 1 };

const char* const kCreateTable =
    "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, text TEXT, "
    "num INTEGER)";

// A broken file is set aside and replaced; a file we merely cannot reach
// (missing folder, disk error, another process holding it) is left alone.
enum class OpenStatus { Ok, ReadOnly, Broken, Unusable };

struct OpenOutcome {
  OpenStatus status;
  std::string reason;
};

bool IsCorruption(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

struct Row {
  bool found = false;
  int kind = kText;
  std::string text;
  sqlite3_int64 number = 0;
};

// One use of a kept statement; resetting it afterwards ends its read or write.
class StatementUse {
public:
  explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
  ~StatementUse() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

  int BindText(int index, const std::string& text) {
    return sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT,
                               SQLITE_UTF8);
  }
  int BindInt(int index, int value) { return sqlite3_bind_int64(statement_, index, value); }
  int Step() { return sqlite3_step(statement_); }
  std::string Text(int column) {
    const auto* text = sqlite3_column_text(statement_, column);
    return text ? std::string(reinterpret_cast<const char*>(text),
                              static_cast<size_t>(sqlite3_column_bytes(statement_, column)))
                : std::string();
  }
  sqlite3_int64 Int(int column) { return sqlite3_column_int64(statement_, column); }

private:
  sqlite3_stmt* statement_;
};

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

  int Read(const std::string& key, Row& row);
  int WriteText(const std::string& key, const std::string& value);
  int WriteNumber(const std::string& key, int value);
  int Delete(const std::string& key);
  int DeleteAll();
  int ListKeys(std::vector<std::string>& keys);
  void CopyInto(KeyValueStore& store);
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
    return {IsCorruption(rc) ? OpenStatus::Broken : OpenStatus::Unusable, lastError_};
  }
  int Query(const char* sql, std::string* firstValue);
  int Finish(StatementUse& use);
  OpenOutcome CheckIntegrity();
  OpenOutcome CheckTables();
  int Prepare(Statement& statement, const char* sql);

  // Declared first so that it is closed after every statement is finalized.
  Connection connection_;
  Statement read_, writeText_, writeNumber_, delete_, deleteAll_;
  std::string lastError_;
};

OpenOutcome SqliteFile::Open(const std::string& path) {
  const int rc = sqlite3_open_v2(path.c_str(), &connection_.db,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    return {OpenStatus::Unusable,
            connection_.db ? sqlite3_errmsg(connection_.db) : "out of memory"};
  }
  sqlite3_extended_result_codes(connection_.db, 1);
  sqlite3_busy_timeout(connection_.db, kBusyTimeoutMs);

  if (OpenOutcome integrity = CheckIntegrity(); integrity.status != OpenStatus::Ok)
    return integrity;
  if (OpenOutcome tables = CheckTables(); tables.status != OpenStatus::Ok) return tables;
  if (sqlite3_db_readonly(connection_.db, "main") == 1) return {OpenStatus::ReadOnly, ""};

  // A write-ahead log makes each commit one append to the log file; once
  // SQLite hands it to the system a killed process loses nothing. NORMAL only
  // skips the flush to the disk that a power cut would need.
  for (const char* sql : {"PRAGMA journal_mode = WAL", "PRAGMA synchronous = NORMAL"}) {
    if (int setting = Query(sql, nullptr); setting != SQLITE_OK) return Outcome(setting);
  }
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

OpenOutcome SqliteFile::CheckIntegrity() {
  // Reads every page, so garbage, a cut-off file and damaged pages all show
  // up now rather than in the middle of the game.
  std::string verdict;
  if (int rc = Query("PRAGMA quick_check", &verdict); rc != SQLITE_OK) return Outcome(rc);
  if (verdict != "ok") return {OpenStatus::Broken, "damaged: " + verdict};
  return {OpenStatus::Ok, ""};
}

OpenOutcome SqliteFile::CheckTables() {
  std::string objects;
  if (int rc = Query("SELECT count(*) FROM sqlite_schema", &objects); rc != SQLITE_OK) {
    return Outcome(rc);
  }
  if (objects == "0") {
    if (sqlite3_db_readonly(connection_.db, "main") == 1) {
      return {OpenStatus::Unusable, "the file is read-only"};
    }
    if (int rc = Query(kCreateTable, nullptr); rc != SQLITE_OK) return Outcome(rc);
    return {OpenStatus::Ok, ""};
  }
  // The table must have exactly our columns with the key as its primary key;
  // anything else is some other program's database.
  std::string shape;
  const char* const shapeQuery =
      "SELECT group_concat(name || ':' || pk, ',') FROM (SELECT name, pk FROM "
      "pragma_table_info('kv') ORDER BY cid) WHERE (SELECT type FROM sqlite_schema WHERE name = "
      "'kv') = 'table'";
  if (int rc = Query(shapeQuery, &shape); rc != SQLITE_OK) return Outcome(rc);
  if (shape != "key:1,kind:0,text:0,num:0") {
    return {OpenStatus::Broken, "it holds no table of keys and values"};
  }
  return {OpenStatus::Ok, ""};
}

int SqliteFile::Prepare(Statement& statement, const char* sql) {
  const int rc = sqlite3_prepare_v3(connection_.db, sql, -1, SQLITE_PREPARE_PERSISTENT,
                                    &statement.handle, nullptr);
  return rc == SQLITE_OK ? rc : Fail(rc);
}

int SqliteFile::Query(const char* sql, std::string* firstValue) {
  Statement statement;
  if (int rc = Prepare(statement, sql); rc != SQLITE_OK) return rc;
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

int SqliteFile::Delete(const std::string& key) {
  StatementUse use(delete_.handle);
  if (int rc = use.BindText(1, key); rc != SQLITE_OK) return Fail(rc);
  return Finish(use);
}

int SqliteFile::DeleteAll() {
  StatementUse use(deleteAll_.handle);
  return Finish(use);
}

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

void SqliteFile::CopyInto(KeyValueStore& store) {
  Statement all;
  if (Prepare(all, "SELECT key, kind, text, num FROM kv") != SQLITE_OK) return;
  StatementUse use(all.handle);
  while (use.Step() == SQLITE_ROW) {
    if (use.Int(1) == kText) store.SetString(use.Text(0), use.Text(2));
    if (use.Int(1) == kNumber) store.SetInt(use.Text(0), static_cast<int>(use.Int(3)));
  }
}

int ClampToInt(sqlite3_int64 number) {
  if (number < INT_MIN) return INT_MIN;
  if (number > INT_MAX) return INT_MAX;
  return static_cast<int>(number);
}

// The store the game talks to: the file when it can be used, memory when not.
class SqliteStore final : public KeyValueStore {
public:
  SqliteStore(std::string path, Log& log) : path_(std::move(path)), log_(log) { Open(); }

  std::string GetString(const std::string& key) override {
    Row row;
    if (Run("reading", &key, [&](SqliteFile& file) { return file.Read(key, row); })) {
      return row.found && row.kind == kText ? row.text : std::string();
    }
    return memory_ ? memory_->GetString(key) : std::string();
  }

  void SetString(const std::string& key, const std::string& value) override {
    if (!Run("writing", &key, [&](SqliteFile& file) { return file.WriteText(key, value); }) &&
        memory_) {
      memory_->SetString(key, value);
    }
  }

  int GetInt(const std::string& key, int defaultValue) override {
    Row row;
    if (Run("reading", &key, [&](SqliteFile& file) { return file.Read(key, row); })) {
      return row.found && row.kind == kNumber ? ClampToInt(row.number) : defaultValue;
    }
    return memory_ ? memory_->GetInt(key, defaultValue) : defaultValue;
  }

  void SetInt(const std::string& key, int value) override {
    if (!Run("writing", &key, [&](SqliteFile& file) { return file.WriteNumber(key, value); }) &&
        memory_) {
      memory_->SetInt(key, value);
    }
  }

  bool HasKey(const std::string& key) override {
    Row row;
    if (Run("reading", &key, [&](SqliteFile& file) { return file.Read(key, row); })) {
      return row.found;
    }
    return memory_ && memory_->HasKey(key);
  }

  void DeleteKey(const std::string& key) override {
    if (!Run("deleting", &key, [&](SqliteFile& file) { return file.Delete(key); }) && memory_) {
      memory_->DeleteKey(key);
    }
  }

  void DeleteAll() override {
    if (!Run("deleting all keys", nullptr, [&](SqliteFile& file) { return file.DeleteAll(); }) &&
        memory_) {
      memory_->DeleteAll();
    }
  }

  std::vector<std::string> Keys() override {
    std::vector<std::string> keys;
    if (Run("listing keys", nullptr, [&](SqliteFile& file) { return file.ListKeys(keys); })) {
      return keys;
    }
    return memory_ ? memory_->Keys() : std::vector<std::string>();
  }

private:
  void Open();
  void SetAsideAndStartOver(const std::string& problem);
  bool MoveAside(std::string& aside, std::string& error);
  void FallBackToMemory(const std::string& why) {
    log_.Write(why + "; keeping values in memory only");
    memory_ = MakeMemoryStore();
  }

  // Runs one operation on the file. A failure is written to the log; a file
  // found damaged is set aside and the operation tried once more on the fresh
  // store. False means the caller should use memory_ (when there is one).
  template <typename Operation>
  bool Run(const char* action, const std::string* key, Operation operation) {
    for (int attempt = 0; attempt < 2 && file_; ++attempt) {
      const int rc = operation(*file_);
      if (rc == SQLITE_OK) return true;
      const std::string problem = file_->LastError();
      log_.Write("Store file '" + path_ + "': " + action + (key ? " key '" + *key + "'" : "") +
                 " failed (" + problem + ")");
      if (!IsCorruption(rc)) return false;
      file_->KeepAsFound();
      file_.reset();
      SetAsideAndStartOver(problem);
    }
    return false;
  }

  std::string path_;
  Log& log_;
  std::unique_ptr<SqliteFile> file_;
  std::unique_ptr<KeyValueStore> memory_;
};

void SqliteStore::Open() {
  auto file = std::make_unique<SqliteFile>();
  const OpenOutcome outcome = file->Open(path_);
  switch (outcome.status) {
    case OpenStatus::Ok:
      file_ = std::move(file);
      return;
    case OpenStatus::ReadOnly:
      // The player's progress can still be shown; it just cannot be kept.
      memory_ = MakeMemoryStore();
      file->CopyInto(*memory_);
      log_.Write("Store file '" + path_ + "' is read-only; changes are kept in memory only");
      return;
    case OpenStatus::Broken:
      file->KeepAsFound();
      file.reset();  // closed before it is renamed
      SetAsideAndStartOver(outcome.reason);
      return;
    case OpenStatus::Unusable:
      FallBackToMemory("Cannot open store file '" + path_ + "' (" + outcome.reason + ")");
      return;
  }
}

void SqliteStore::SetAsideAndStartOver(const std::string& problem) {
  std::string aside;
  std::string error;
  if (!MoveAside(aside, error)) {
    FallBackToMemory("Store file '" + path_ + "' is unreadable (" + problem +
                     ") and could not be set aside (" + error + ")");
    return;
  }
  log_.Write("Store file '" + path_ + "' is unreadable (" + problem + "); set aside as '" + aside +
             "', starting a fresh store");
  auto file = std::make_unique<SqliteFile>();
  const OpenOutcome outcome = file->Open(path_);
  if (outcome.status != OpenStatus::Ok) {
    FallBackToMemory("Cannot create a fresh store file '" + path_ + "' (" + outcome.reason + ")");
    return;
  }
  file_ = std::move(file);
}

bool SqliteStore::MoveAside(std::string& aside, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  for (int n = 1;; ++n) {
    aside = path_ + ".corrupt-" + std::to_string(n);
    if (!fs::exists(fs::symlink_status(aside, ec))) break;
    if (n == 1000) {
      error = "too many files set aside already";
      return false;
    }
  }
  fs::rename(path_, aside, ec);
  if (ec) {
    error = ec.message();
    return false;
  }
  // The broken file's log and journal go with it: left behind, SQLite would
  // replay them into the fresh store.
  for (const char* companion : {"-wal", "-journal"}) {
    if (!fs::exists(fs::symlink_status(path_ + companion, ec))) continue;
    fs::rename(path_ + companion, aside + companion, ec);
    if (ec) fs::remove(path_ + companion, ec);
  }
  fs::remove(path_ + "-shm", ec);
  return true;
}

}  // namespace

std::unique_ptr<KeyValueStore> OpenSqliteStore(const std::string& filePath, Log& log) {
  return std::make_unique<SqliteStore>(filePath, log);
}

}  // namespace engine
