/*
 * Checks a key-value store by what it gives back, the lines it logs and the files it leaves
 * behind. One group runs the same steps on the memory store and on the file store, and closes and
 * opens the file between a write and its check so that the answer comes from disk. Others make
 * trouble for the file store: a process killed with the store open, a file with wrong contents, a
 * missing folder, damage under an open store. They then open the path again and look for both the
 * data and an empty or matching log. The last test changes environment variables to see which
 * folder is picked for the file.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>

#include "engine/log.h"
#include "platform/services/stores.h"
#include "tests/platform/services/store_test_support.h"

namespace fs = std::filesystem;
using namespace engine_test;

namespace {

// Runs `write` in a child process that is killed outright while the store it
// returns is still open, as a crash or the phone's task killer would: no
// destructors, no closing of the file.
using Writer = std::function<std::unique_ptr<engine::KeyValueStore>(engine::Log&)>;
void InChildKilledAfter(const Writer& write) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    engine::Log log = QuietLog();
    // Held in a local so the store is still open at the kill; dropping the result would run its
    // destructor and close the file first.
    auto store = write(log);
    raise(SIGKILL);
    // Reached only if raise() fails; the child then ends by a normal exit, which the WIFSIGNALED
    // check in the parent rejects.
    _exit(1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

// The same behaviour is asked of the memory store and the file store; for the
// file, Reopen() is a restart of the game.
class StoreBehaviour : public testing::TestWithParam<bool> {
protected:
  void SetUp() override { Reopen(); }
  // For memory the same object stays, as its values live nowhere else. For the file the old store
  // is closed first; a plain assignment would open the new one while the old one still had the
  // file.
  void Reopen() {
    if (!GetParam()) {
      if (!store_) store_ = engine::MakeMemoryStore();
      return;
    }
    store_.reset();
    store_ = services::OpenSqliteStore(dir_ / "prickle.db", log_);
  }
  // A quiet log is part of every test of this fixture. The front() call is safe on an empty log
  // because gtest evaluates the message only when the check fails.
  void TearDown() override { EXPECT_TRUE(log_.Lines().empty()) << log_.Lines().front(); }

  // Members are destroyed from the last to the first: the store closes while its log and folder
  // still exist, and the folder goes last.
  TempDir dir_;
  engine::Log log_ = QuietLog();
  std::unique_ptr<engine::KeyValueStore> store_;
};

TEST_P(StoreBehaviour, AbsentKeysReadAsDefaults) {
  EXPECT_EQ(store_->GetString("Sound"), "");
  EXPECT_EQ(store_->GetInt("Level01stars"), 0);
  EXPECT_EQ(store_->GetInt("Level01stars", -3), -3);
  EXPECT_FALSE(store_->HasKey("lang"));
}

// One key goes from "Yes" to 2 to an empty string. Each write replaces the kind as well as the
// value, so after SetInt the text reads as "", and after the last SetString the number reads as
// the default 9 and not as the old 2. An empty string still counts as a present key.
TEST_P(StoreBehaviour, KeyHoldsOneKindAndReadingTheOtherGivesTheDefault) {
  store_->SetString("k", "Yes");
  EXPECT_EQ(store_->GetInt("k", 9), 9);
  store_->SetInt("k", 2);
  Reopen();
  EXPECT_TRUE(store_->HasKey("k"));
  EXPECT_EQ(store_->GetString("k"), "");
  EXPECT_EQ(store_->GetInt("k", 9), 2);
  store_->SetString("k", "");
  Reopen();
  EXPECT_TRUE(store_->HasKey("k"));
  EXPECT_EQ(store_->GetInt("k", 9), 9);
}

TEST_P(StoreBehaviour, KeysListsEveryKeyInSortedOrder) {
  EXPECT_TRUE(store_->Keys().empty());
  store_->SetString("lang", "Ru");
  store_->SetInt("Level01stars", 3);
  store_->SetString("Level01", "Unlock");
  store_->SetString("gone", "x");
  store_->DeleteKey("gone");
  Reopen();
  // The order is by bytes: "Level01" comes before the longer "Level01stars", and capital L before
  // small l, so "lang" is last although it was written first.
  EXPECT_EQ(store_->Keys(), (std::vector<std::string>{"Level01", "Level01stars", "lang"}));
  store_->DeleteAll();
  EXPECT_TRUE(store_->Keys().empty());
}

TEST_P(StoreBehaviour, UnusualKeysAndValuesRoundTrip) {
  // The two strings with a zero byte are built with an explicit length (3 + 1 + 6 = 10 for the
  // key), since building them from the literal alone would stop at the zero.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"it's", "say \"hi\""},
      {"'; DROP TABLE kv; --", "?1 %s \\"},
      {"Уровень01", "Открыт"},
      {"레벨01", "완료"},
      {"", "empty key"},
      {" spaced key ", ""},
      {std::string("nul\0inside", 10), std::string("v\0v", 3)},
      {std::string(5000, 'k'), std::string(100000, 'v')},
  };
  for (const auto& [key, value] : cases) store_->SetString(key, value);
  store_->SetInt("max", INT_MAX);
  store_->SetInt("min", INT_MIN);
  Reopen();
  for (const auto& [key, value] : cases) {
    EXPECT_TRUE(store_->HasKey(key)) << key;
    EXPECT_EQ(store_->GetString(key), value) << key;
  }
  // A key cut at its zero byte would have been stored as "nul".
  EXPECT_FALSE(store_->HasKey("nul"));
  EXPECT_EQ(store_->GetInt("max"), INT_MAX);
  EXPECT_EQ(store_->GetInt("min"), INT_MIN);
}

TEST_P(StoreBehaviour, DeleteKeyAndDeleteAll) {
  store_->SetString("Level01", "Unlock");
  store_->SetString("Level02", "Unlock");
  store_->SetInt("Level01stars", 3);
  store_->DeleteKey("Level01");
  // Deleting an absent key must do nothing and log nothing; TearDown checks the log.
  store_->DeleteKey("never written");
  Reopen();
  EXPECT_FALSE(store_->HasKey("Level01"));
  EXPECT_EQ(store_->GetString("Level02"), "Unlock");
  store_->DeleteAll();
  Reopen();
  EXPECT_FALSE(store_->HasKey("Level02"));
  EXPECT_FALSE(store_->HasKey("Level01stars"));
  store_->SetString("Level01", "Unlock");
  EXPECT_EQ(store_->GetString("Level01"), "Unlock");
}

// Bool() yields false and true, so each test above runs once as "Memory" and once as "File".
INSTANTIATE_TEST_SUITE_P(MemoryAndFile, StoreBehaviour, testing::Bool(),
                         [](const auto& info) { return info.param ? "File" : "Memory"; });

TEST(SqliteStore, WritesSurviveTheProcessBeingKilledRightAfter) {
  TempDir dir;
  const std::string path = dir / "prickle.db";
  // The store is returned, not closed, so these writes have to be on disk by the time each call
  // ends. The deletion of "lang" must last just as the writes do.
  InChildKilledAfter([&](engine::Log& log) {
    auto store = services::OpenSqliteStore(path, log);
    store->SetString("Level02", "Unlock");
    store->SetInt("Level01stars", 3);
    store->SetString("lang", "Ru");
    store->DeleteKey("lang");
    return store;
  });
  engine::Log log = QuietLog();
  auto store = services::OpenSqliteStore(path, log);
  EXPECT_EQ(store->GetString("Level02"), "Unlock");
  EXPECT_EQ(store->GetInt("Level01stars"), 3);
  EXPECT_FALSE(store->HasKey("lang"));
  // Leftovers of a killed run are an ordinary start, not damage, so nothing is logged.
  EXPECT_TRUE(log.Lines().empty());
}

// One way to spoil a store file: `make` puts the bad file at the given path before any store opens
// it there, and `name` becomes part of the test name.
struct BrokenFile {
  const char* name;
  std::function<void(const fs::path&)> make;
};

// gtest finds this by its name and prints the case by it in its messages.
void PrintTo(const BrokenFile& file, std::ostream* out) { *out << file.name; }

class BrokenStoreFile : public testing::TestWithParam<BrokenFile> {};

TEST_P(BrokenStoreFile, IsSetAsideWithOneLineAndAFreshStoreWorks) {
  TempDir dir;
  const fs::path path = dir / "prickle.db";
  GetParam().make(path);
  // Read before the store opens, because opening moves the file away.
  const std::string original = ReadFile(path);
  {
    engine::Log log = QuietLog();
    auto store = services::OpenSqliteStore(path, log);
    // An ASSERT, since the checks below index the first line.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find(path.string()), std::string::npos) << log.Lines()[0];
    EXPECT_NE(log.Lines()[0].find("prickle.db.corrupt-1"), std::string::npos) << log.Lines()[0];
    EXPECT_EQ(ReadFile(dir / "prickle.db.corrupt-1"), original);
    EXPECT_FALSE(store->HasKey("Level01"));
    store->SetString("Level01", "Unlock");
  }
  engine::Log log = QuietLog();
  auto store = services::OpenSqliteStore(path, log);
  EXPECT_EQ(store->GetString("Level01"), "Unlock");
  // The second opening must accept the fresh file as it is: no new line and no corrupt-2.
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_FALSE(fs::exists(dir / "prickle.db.corrupt-2"));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BrokenStoreFile,
    testing::Values(
        BrokenFile{"Garbage", [](const fs::path& p) { WriteFile(p, std::string(3000, '\x5a')); }},
        BrokenFile{"HeaderThenGarbage",
                   [](const fs::path& p) {
                     // The 16 bytes are the 15 characters of the SQLite header text and its
                     // closing zero, so the file passes for a database until more of it is read.
                     WriteFile(p, std::string("SQLite format 3\0", 16) + std::string(8000, '\x01'));
                   }},
        BrokenFile{"Truncated",
                   [](const fs::path& p) {
                     {
                       engine::Log log = QuietLog();
                       auto store = services::OpenSqliteStore(p, log);
                       for (int i = 0; i < 300; ++i)
                         store->SetString("Level" + std::to_string(i), "Unlock");
                     }
                     // The store above is closed before the cut. SQLite page sizes are powers of
                     // two from 512 up, so 5000 bytes end in the middle of a page.
                     fs::resize_file(p, 5000);
                   }},
        BrokenFile{"WrongColumns",
                   [](const fs::path& p) { RunSql(p, "CREATE TABLE kv (key TEXT, value TEXT)"); }},
        BrokenFile{"OtherTables",
                   [](const fs::path& p) { RunSql(p, "CREATE TABLE scores (a, b)"); }},
        BrokenFile{"ViewNamedKv",
                   [](const fs::path& p) {
                     // Here `kv` can be queried and has columns, but it is a view over another
                     // table, so finding the name is not enough to accept the file.
                     RunSql(p,
                            "CREATE TABLE t (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                            "text TEXT, num INTEGER); CREATE VIEW kv AS SELECT * FROM t");
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SqliteStore, SetAsideTakesTheNextFreeNumberAndCarriesItsLog) {
  TempDir dir;
  const fs::path path = dir / "prickle.db";
  WriteFile(dir / "prickle.db.corrupt-1", "older");
  // A killed run leaves its last writes in the log beside the file; those
  // belong to the broken file, not to the fresh one.
  InChildKilledAfter([&](engine::Log& log) {
    auto store = services::OpenSqliteStore(path, log);
    store->SetString("Level05", "Unlock");
    return store;
  });
  ASSERT_TRUE(fs::exists(path.string() + "-wal"));
  const std::string garbage(4096, '\x7f');
  // Only the main file is replaced; the -wal file of the killed run stays beside it and has to
  // move along to corrupt-2-wal.
  WriteFile(path, garbage);

  engine::Log log = QuietLog();
  auto store = services::OpenSqliteStore(path, log);
  EXPECT_EQ(ReadFile(dir / "prickle.db.corrupt-1"), "older");
  EXPECT_EQ(ReadFile(dir / "prickle.db.corrupt-2"), garbage);
  EXPECT_TRUE(fs::exists(dir / "prickle.db.corrupt-2-wal"));
  EXPECT_TRUE(AnyLineHas(log, "corrupt-2"));
  EXPECT_FALSE(store->HasKey("Level05"));
}

TEST(SqliteStore, FallsBackToMemoryWhenNoFileCanBeMade) {
  TempDir dir;
  // Nobody creates this folder, and SQLite does not make missing folders, so opening the file must
  // fail.
  const fs::path path = dir / "missing-folder" / "prickle.db";
  engine::Log log = QuietLog();
  auto store = services::OpenSqliteStore(path, log);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(AnyLineHas(log, path.string()));
  EXPECT_TRUE(AnyLineHas(log, "memory"));
  store->SetInt("Level01stars", 2);
  EXPECT_EQ(store->GetInt("Level01stars"), 2);
  EXPECT_FALSE(fs::exists(path));
}

TEST(SqliteStore, DamageFoundWhilePlayingSetsTheFileAsideAndKeepsTheWrite) {
  TempDir dir;
  const fs::path path = dir / "prickle.db";
  engine::Log log = QuietLog();
  auto store = services::OpenSqliteStore(path, log);
  store->SetString("Level01", "Unlock");
  // Something outside the game mangles the file's table description.
  RunSql(path,
         "PRAGMA writable_schema = ON; UPDATE sqlite_schema SET sql = 'CREATE TABLE kv (' "
         "WHERE name = 'kv'; PRAGMA schema_version = 99;");

  // The first use after the damage. The changed schema_version makes the store's open connection
  // read the table description again, and the cut-off CREATE TABLE text no longer parses. The
  // write in progress must still end up in the fresh file.
  store->SetString("Level02", "Unlock");
  EXPECT_TRUE(fs::exists(dir / "prickle.db.corrupt-1"));
  EXPECT_TRUE(AnyLineHas(log, "corrupt-1"));
  store.reset();
  engine::Log reopenLog = QuietLog();
  store = services::OpenSqliteStore(path, reopenLog);
  EXPECT_EQ(store->GetString("Level02"), "Unlock");
  EXPECT_TRUE(reopenLog.Lines().empty());
}

// Sets one environment variable for the life of the object and then puts back what was there. No
// value means unset, which is not the same as set to an empty string.
class ScopedEnv {
public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    // Copied into a string, as the pointer from getenv may not outlast the setenv below.
    if (const char* old = getenv(name)) old_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

private:
  // Only the pointer is kept, so the name must outlive the object; the callers pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DefaultStorePath, PrefersDataDirThenXdgThenHomeAndMakesTheFolder) {
  TempDir dir;
  // Joining with an empty name adds a trailing separator, so root + "data" lies inside the folder.
  const std::string root = (dir / "").string();
  struct Case {
    std::optional<std::string> dataDir, xdg, home;
    std::string expected;
  };
  // With all three set, the first wins and holds the file directly. The other two add a "prickle"
  // folder of their own. In the last case the empty strings count as unset, and the choice falls
  // to HOME.
  const Case cases[] = {
      {root + "data", root + "xdg", root + "home", root + "data/prickle.db"},
      {std::nullopt, root + "xdg", root + "home", root + "xdg/prickle/prickle.db"},
      {"", "", root + "home", root + "home/.local/share/prickle/prickle.db"},
  };
  for (const Case& c : cases) {
    ScopedEnv dataDir("PRICKLE_DATA_DIR", c.dataDir);
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    const std::string path = services::DefaultStorePath();
    EXPECT_EQ(fs::path(path).lexically_normal(), fs::path(c.expected).lexically_normal());
    // Each case expects a folder that does not exist yet, so it is there only if DefaultStorePath
    // made it.
    EXPECT_TRUE(fs::is_directory(fs::path(path).parent_path())) << path;
  }
}

}  // namespace
