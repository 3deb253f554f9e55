#include <unistd.h>

#include <filesystem>
#include <map>
#include <system_error>
#include <utility>

#include "engine/log.h"
#include "platform/services/sqlite_file.h"
#include "platform/services/stores.h"

namespace services {
namespace {

// While the file cannot take writes, each new write tries it again without
// waiting (the game must not stall on every write); the last try, at close,
// waits as long as a player would not notice.
const int kRetryBusyTimeoutMs = 0;
const int kClosingBusyTimeoutMs = 1500;

const char* ProblemText(engine::StoreProblem problem) {
  switch (problem) {
    case engine::StoreProblem::Locked:
      return "another program holds the file";
    case engine::StoreProblem::DiskFull:
      return "the disk is full";
    case engine::StoreProblem::ReadOnly:
      return "the file or its folder is read-only";
    default:
      return "the file cannot be reached";
  }
}

// Why a file that would not open cannot take writes: SQLite says only that
// it could not open it, where its folder or the file is read-only.
engine::StoreProblem WhyItWillNotOpen(const std::string& path, const OpenOutcome& outcome) {
  const engine::StoreProblem problem =
      ProblemOf(outcome.code == SQLITE_OK ? SQLITE_CANTOPEN : outcome.code, outcome.systemError);
  if (problem != engine::StoreProblem::Unreachable) return problem;
  std::string folder = std::filesystem::path(path).parent_path().string();
  if (folder.empty()) folder = ".";
  const bool fileThere = access(path.c_str(), F_OK) == 0;
  if (access(folder.c_str(), W_OK) != 0 || (fileThere && access(path.c_str(), W_OK) != 0)) {
    return access(folder.c_str(), F_OK) == 0 ? engine::StoreProblem::ReadOnly : problem;
  }
  return problem;
}

// The store the game talks to: the file while it takes every write; memory
// (everything read from the file, plus the session's writes) while it does
// not, with the changes the file still lacks kept until it takes them.
class SqliteStore final : public engine::KeyValueStore {
public:
  SqliteStore(std::string path, engine::Log& log) : path_(std::move(path)), log_(log) { Open(); }
  ~SqliteStore() override {
    if (!memory_) return;
    if (!Flush(kClosingBusyTimeoutMs) && (!changes_.empty() || clearFirst_)) {
      log_.Write("Store file '" + path_ + "': " + std::to_string(changes_.size() + clearFirst_) +
                 " changes could not be saved (" + ProblemText(problem_) + ")");
    }
  }

  std::string GetString(const std::string& key) override {
    if (memory_) return memory_->GetString(key);
    Row row;
    if (Run("reading", &key, [&](SqliteFile& file) { return file.Read(key, row); })) {
      return row.found && row.kind == kText ? row.text : std::string();
    }
    return memory_ ? memory_->GetString(key) : std::string();
  }

  int GetInt(const std::string& key, int defaultValue) override {
    if (memory_) return memory_->GetInt(key, defaultValue);
    Row row;
    if (Run("reading", &key, [&](SqliteFile& file) { return file.Read(key, row); })) {
      return row.found && row.kind == kNumber ? ClampToInt(row.number) : defaultValue;
    }
    return memory_ ? memory_->GetInt(key, defaultValue) : defaultValue;
  }

  bool HasKey(const std::string& key) override {
    if (memory_) return memory_->HasKey(key);
    Row row;
    if (Run("reading", &key, [&](SqliteFile& file) { return file.Read(key, row); })) {
      return row.found;
    }
    return memory_ && memory_->HasKey(key);
  }

  std::vector<std::string> Keys() override {
    if (memory_) return memory_->Keys();
    std::vector<std::string> keys;
    if (Run("listing keys", nullptr, [&](SqliteFile& file) { return file.ListKeys(keys); })) {
      return keys;
    }
    return memory_ ? memory_->Keys() : std::vector<std::string>();
  }

  void SetString(const std::string& key, const std::string& value) override {
    Change change;
    change.text = value;
    Keep(key, change, [&](SqliteFile& file) { return file.WriteText(key, value); });
  }

  void SetInt(const std::string& key, int value) override {
    Change change;
    change.kind = kNumber;
    change.number = value;
    Keep(key, change, [&](SqliteFile& file) { return file.WriteNumber(key, value); });
  }

  void DeleteKey(const std::string& key) override {
    Change change;
    change.remove = true;
    Keep(key, change, [&](SqliteFile& file) { return file.Delete(key); });
  }

  void DeleteAll() override {
    if (!memory_ &&
        Run("deleting all keys", nullptr, [&](SqliteFile& file) { return file.DeleteAll(); })) {
      return;
    }
    EnsureMemory();
    memory_->DeleteAll();
    changes_.clear();
    clearFirst_ = true;
    Flush(kRetryBusyTimeoutMs);
  }

  engine::StoreProblem Problem() const override {
    return memory_ ? problem_ : engine::StoreProblem::None;
  }
  void OfferKeptWrites() override {
    if (memory_) Flush(kRetryBusyTimeoutMs);
  }

private:
  void Open();
  void SetAsideAndStartOver(const std::string& problem);
  bool MoveAside(std::string& aside, std::string& error);
  void CopyWhatCanBeRead();
  void GoOnInMemory(engine::StoreProblem problem, const std::string& why);
  void SeeInMemory(Rows rows);
  bool Flush(int busyTimeoutMs);
  void EnsureMemory() {
    if (!memory_) GoOnInMemory(lastProblem_, "Store file '" + path_ + "' cannot take writes");
  }

  // A write goes to the file while it takes them; otherwise (or once it
  // failed) it is kept in memory, remembered as a change the file lacks,
  // and every change kept so far is offered to the file again.
  template <typename Write>
  void Keep(const std::string& key, const Change& change, Write write) {
    if (!memory_ && Run("writing", &key, write)) return;
    EnsureMemory();
    if (change.remove) {
      memory_->DeleteKey(key);
    } else if (change.kind == kText) {
      memory_->SetString(key, change.text);
    } else {
      memory_->SetInt(key, change.number);
    }
    changes_[key] = change;
    Flush(kRetryBusyTimeoutMs);
  }

  // Runs one operation on the file. A failure is written to the log; a file
  // found damaged is set aside and the operation tried once more on the fresh
  // store. False means the caller should use memory_.
  template <typename Operation>
  bool Run(const char* action, const std::string* key, Operation operation) {
    for (int attempt = 0; attempt < 2 && file_; ++attempt) {
      const int rc = operation(*file_);
      if (rc == SQLITE_OK) return true;
      const std::string problem = file_->LastError();
      lastProblem_ = ProblemOf(rc, file_->SystemError());
      log_.Write("Store file '" + path_ + "': " + action + (key ? " key '" + *key + "'" : "") +
                 " failed (" + problem + ")");
      if (!IsCorruption(rc)) return false;
      file_->KeepAsFound();
      file_.reset();
      SetAsideAndStartOver(problem);
      if (memory_) return false;
    }
    if (!file_) lastProblem_ = engine::StoreProblem::Unreachable;
    return false;
  }

  std::string path_;
  engine::Log& log_;
  std::unique_ptr<SqliteFile> file_;
  // Set while the file cannot take writes: the whole store as the game sees it.
  std::unique_ptr<engine::KeyValueStore> memory_;
  // What the file held when this store last read it, which every kept change
  // was decided on: another copy may have written since.
  Rows seen_;
  // The changes the file does not hold yet, the last one per key, in key order.
  std::map<std::string, Change> changes_;
  bool clearFirst_ = false;  // every key was deleted after the file last took a write
  engine::StoreProblem problem_ = engine::StoreProblem::None;
  engine::StoreProblem lastProblem_ = engine::StoreProblem::Unreachable;
};

void SqliteStore::Open() {
  auto file = std::make_unique<SqliteFile>();
  const OpenOutcome outcome = file->Open(path_);
  switch (outcome.status) {
    case OpenStatus::Ok:
      file_ = std::move(file);
      return;
    case OpenStatus::Broken:
      file->KeepAsFound();
      file.reset();  // closed before it is renamed
      SetAsideAndStartOver(outcome.reason);
      return;
    case OpenStatus::ReadOnly:
    case OpenStatus::Unusable:
      file.reset();
      // The player's progress can still be shown; it is kept once the file
      // can take it.
      GoOnInMemory(WhyItWillNotOpen(path_, outcome),
                   "Cannot open store file '" + path_ + "' to write (" + outcome.reason + ")");
      CopyWhatCanBeRead();
      return;
  }
}

void SqliteStore::CopyWhatCanBeRead() {
  std::error_code ec;
  if (!std::filesystem::exists(path_, ec)) return;
  std::string why;
  for (bool asLaidDown : {false, true}) {
    SqliteFile reader;
    const OpenOutcome outcome = reader.OpenToRead(path_, asLaidDown);
    if (outcome.status != OpenStatus::ReadOnly) {
      why = outcome.reason;
      continue;
    }
    Rows rows;
    if (int rc = reader.ReadAll(rows); rc != SQLITE_OK) {
      why = reader.LastError();
      continue;
    }
    SeeInMemory(std::move(rows));
    return;
  }
  log_.Write("Store file '" + path_ + "' cannot be read either (" + why + ")");
}

void SqliteStore::GoOnInMemory(engine::StoreProblem problem, const std::string& why) {
  problem_ = problem == engine::StoreProblem::None ? engine::StoreProblem::Unreachable : problem;
  log_.Write(why + "; keeping changes in memory until it can take them");
  Rows rows;
  if (file_) file_->ReadAll(rows);
  SeeInMemory(std::move(rows));
}

void SqliteStore::SeeInMemory(Rows rows) {
  memory_ = engine::MakeMemoryStore();
  for (const auto& [key, row] : rows) {
    if (row.kind == kText) memory_->SetString(key, row.text);
    if (row.kind == kNumber) memory_->SetInt(key, ClampToInt(row.number));
  }
  seen_ = std::move(rows);
}

bool SqliteStore::Flush(int busyTimeoutMs) {
  if (!memory_) return true;
  if (!file_) {
    auto file = std::make_unique<SqliteFile>();
    const OpenOutcome outcome = file->Open(path_);
    if (outcome.status != OpenStatus::Ok) {
      problem_ = WhyItWillNotOpen(path_, outcome);
      return false;
    }
    file_ = std::move(file);
  }
  file_->SetBusyTimeout(busyTimeoutMs);
  std::vector<std::pair<std::string, Change>> changes(changes_.begin(), changes_.end());
  const int rc = file_->Merge(seen_, clearFirst_, changes);
  file_->SetBusyTimeout(kBusyTimeoutMs);
  if (rc != SQLITE_OK) {
    problem_ = ProblemOf(rc, file_->SystemError());
    return false;
  }
  log_.Write("Store file '" + path_ + "' takes writes again; " +
             std::to_string(changes.size() + clearFirst_) + " kept changes saved");
  changes_.clear();
  clearFirst_ = false;
  memory_.reset();
  seen_.clear();
  problem_ = engine::StoreProblem::None;
  return true;
}

void SqliteStore::SetAsideAndStartOver(const std::string& problem) {
  std::string aside;
  std::string error;
  if (!MoveAside(aside, error)) {
    GoOnInMemory(engine::StoreProblem::Unreachable, "Store file '" + path_ + "' is unreadable (" +
                                                        problem + ") and could not be set aside (" +
                                                        error + ")");
    return;
  }
  log_.Write("Store file '" + path_ + "' is unreadable (" + problem + "); set aside as '" + aside +
             "', starting a fresh store");
  auto file = std::make_unique<SqliteFile>();
  const OpenOutcome outcome = file->Open(path_);
  if (outcome.status != OpenStatus::Ok) {
    GoOnInMemory(ProblemOf(outcome.code, outcome.systemError),
                 "Cannot create a fresh store file '" + path_ + "' (" + outcome.reason + ")");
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

std::unique_ptr<engine::KeyValueStore> OpenSqliteStore(const std::string& filePath,
                                                       engine::Log& log) {
  return std::make_unique<SqliteStore>(filePath, log);
}

}  // namespace services
