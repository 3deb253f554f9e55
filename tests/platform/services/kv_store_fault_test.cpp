// The file store when the file cannot take writes: another program holding
// its lock, a read-only folder, a full disk, many copies starting at once.
// Nothing reported as saved may be lost once the file can take it again.

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <thread>

#include "engine/engine.h"
#include "platform/services/stores.h"
#include "tests/platform/services/store_test_support.h"

using namespace engine_test;
using engine::StoreProblem;

namespace {

std::unique_ptr<engine::KeyValueStore> StoreWithProgress(const fs::path& path, engine::Log& log) {
  auto store = services::OpenSqliteStore(path, log);
  store->SetString("Level01", "Unlock");
  store->SetString("Level02", "Unlock");
  store->SetInt("Level01stars", 3);
  return store;
}

void ExpectProgressKept(const fs::path& path, const std::string& laterLevel) {
  engine::Log log = QuietLog();
  auto store = services::OpenSqliteStore(path, log);
  EXPECT_EQ(store->GetString("Level02"), "Unlock");
  EXPECT_EQ(store->GetInt("Level01stars"), 3);
  EXPECT_EQ(store->GetString(laterLevel), "Unlock");
  EXPECT_EQ(store->Problem(), StoreProblem::None);
}

// A store with some progress in a folder of its own.
class SqliteStoreFaults : public testing::Test {
protected:
  TempDir dir;
  const fs::path path = dir / "prickle.db";
  engine::Log log = QuietLog();
  std::unique_ptr<engine::KeyValueStore> store = StoreWithProgress(path, log);
};

TEST_F(SqliteStoreFaults, AWriteWhileTheLockIsHeldIsKeptAndSavedAtTheNextWrite) {
  HeldWriteLock other(path);

  store->SetString("Level03", "Unlock");
  EXPECT_EQ(store->GetString("Level03"), "Unlock");
  EXPECT_EQ(store->GetString("Level02"), "Unlock") << "what the file held is still read";
  EXPECT_EQ(store->Problem(), StoreProblem::Locked);
  const size_t linesSoFar = log.Lines().size();
  store->SetInt("Level02stars", 1);  // still locked: kept too, and not logged again
  EXPECT_EQ(log.Lines().size(), linesSoFar);

  other.Release();
  store->SetString("Sound", "No");
  EXPECT_EQ(store->Problem(), StoreProblem::None);
  EXPECT_TRUE(AnyLineHas(log, "3 kept changes saved"));
  store.reset();
  ExpectProgressKept(path, "Level03");
}

TEST_F(SqliteStoreFaults, ChangesKeptWhileLockedReachTheFileWhenTheStoreCloses) {
  {
    HeldWriteLock other(path);
    store->SetString("Level04", "Unlock");
    store->DeleteKey("Level01stars");
    store->SetInt("Level01stars", 3);  // the last change of a key is the one kept
  }
  store.reset();
  ExpectProgressKept(path, "Level04");
}

TEST_F(SqliteStoreFaults, AnEngineClosingWhileTheLockIsStillHeldClosesItsStoreBeforeItsLog) {
  store.reset();
  HeldWriteLock other(path);
  engine::EngineConfig config;
  config.echoLog = false;
  auto e = std::make_unique<engine::Engine>(std::move(config));
  e->SetStore(services::OpenSqliteStore(path, e->GetLog()));
  e->Store().SetString("Level03", "Unlock");
  e.reset();  // the store's last line goes to a log that is still there
  other.Release();
  engine::Log reopenLog = QuietLog();
  EXPECT_EQ(services::OpenSqliteStore(path, reopenLog)->GetString("Level02"), "Unlock");
}

TEST_F(SqliteStoreFaults, DeleteAllWhileLockedClearsTheFileOnceItCanBeWritten) {
  {
    HeldWriteLock other(path);
    store->DeleteAll();
    store->SetString("Level01", "Unlock");
    EXPECT_EQ(store->Keys(), std::vector<std::string>{"Level01"});
  }
  store.reset();
  engine::Log reopenLog = QuietLog();
  EXPECT_EQ(services::OpenSqliteStore(path, reopenLog)->Keys(),
            std::vector<std::string>{"Level01"});
}

// Another window of the game: `body` runs on a store of its own in a child
// process, which then closes it as a window would.
void InAnotherWindow(const fs::path& path,
                     const std::function<void(engine::KeyValueStore&)>& body) {
  const pid_t child = fork();
  if (child == 0) {
    engine::Log log = QuietLog();
    auto store = services::OpenSqliteStore(path, log);
    body(*store);
    store.reset();
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// The window that kept its writes decided them on what it saw before the
// other window's progress: handing them over must not undo that progress.
TEST_F(SqliteStoreFaults, KeptWritesHandedOverLaterKeepAnotherWindowsNewerProgress) {
  HeldWriteLock other(path);
  store->SetInt("Level02stars", 1);  // a win with one star, decided on "no stars yet"
  store->SetString("Level03", "Unlock");
  store->DeleteKey("Level02");  // the developer panel's lock of a level
  other.Release();
  InAnotherWindow(path, [](engine::KeyValueStore& window) {
    window.SetInt("Level02stars", 3);
    window.SetString("Level02", "Done again");
    window.SetInt("Level01stars", 1);
  });

  store->SetString("Sound", "No");  // the next write hands the kept ones over
  EXPECT_EQ(store->Problem(), StoreProblem::None);
  EXPECT_EQ(store->GetInt("Level02stars"), 3) << "the better result stays";
  EXPECT_EQ(store->GetString("Level03"), "Unlock");
  EXPECT_EQ(store->GetString("Level02"), "Done again")
      << "a key the other window changed is not deleted on an older view";
  EXPECT_EQ(store->GetInt("Level01stars"), 1) << "untouched here: the other window's write holds";
  EXPECT_EQ(store->GetString("Sound"), "No");
}

TEST_F(SqliteStoreFaults, AKeptDeleteAllDeletesOnlyWhatThisWindowSaw) {
  HeldWriteLock other(path);
  store->DeleteAll();
  store->SetString("Level01", "Unlock");
  other.Release();
  InAnotherWindow(path, [](engine::KeyValueStore& window) {
    window.SetString("Level03", "Unlock");
    window.SetInt("Level01stars", 2);
  });

  store->SetString("Sound", "No");
  EXPECT_EQ(store->Problem(), StoreProblem::None);
  const std::vector<std::string> kept = {"Level01", "Level01stars", "Level03", "Sound"};
  EXPECT_EQ(store->Keys(), kept) << "Level02 was seen and deleted; the other window's writes stay";
  EXPECT_EQ(store->GetInt("Level01stars"), 2);
}

// A level won while the file was locked; the lock goes, the game idles and
// is killed before the player writes anything else.
TEST_F(SqliteStoreFaults, KeptWritesReachTheFileWhileTheGameIdlesWithoutAnotherWrite) {
  store.reset();
  const pid_t child = fork();
  if (child == 0) {
    engine::EngineConfig config;
    config.echoLog = false;
    engine::Engine e(std::move(config));
    e.SetStore(services::OpenSqliteStore(path, e.GetLog()));
    {
      HeldWriteLock other(path);
      e.Step(1.0f / 60);
      e.Store().SetString("Level03", "Unlock");
      if (e.Store().Problem() != StoreProblem::Locked) _exit(2);
    }
    for (int frame = 0; frame < 3 * 60; ++frame) e.Step(1.0f / 60);
    kill(getpid(), SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "exit " << WEXITSTATUS(status);
  ExpectProgressKept(path, "Level03");
}

// Runs `body` in a child process with a mount namespace of its own, so it can
// mount a read-only folder or a tiny file system without touching the
// machine's; as root or, elsewhere, inside a user namespace. The child
// returns "" or what went wrong; "skip: ..." when it cannot make its mounts.
std::string InOwnMountNamespace(const std::function<std::string()>& body) {
  int channel[2];
  if (pipe(channel) != 0) return std::string("pipe: ") + strerror(errno);
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    std::string verdict;
    const uid_t uid = geteuid();
    const gid_t gid = getegid();
    const int flags = uid == 0 ? CLONE_NEWNS : CLONE_NEWUSER | CLONE_NEWNS;
    if (unshare(flags) != 0) {
      verdict = std::string("skip: no mount namespace (") + strerror(errno) + ")";
    } else {
      if (uid != 0) {
        auto put = [](const char* file, const std::string& text) { std::ofstream(file) << text; };
        put("/proc/self/setgroups", "deny");
        put("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1");
        put("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
      }
      mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr);
      verdict = body();
    }
    const ssize_t ignored = write(channel[1], verdict.data(), verdict.size());
    (void)ignored;
    _exit(0);
  }
  close(channel[1]);
  std::string verdict;
  char buffer[256];
  for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;) verdict.append(buffer, n);
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status)) return "the child process died";
  return verdict;
}

#define CHILD_CHECK(condition) \
  if (!(condition)) return std::string("failed: ") + #condition

TEST(SqliteStoreOutOfReach, AReadOnlyFolderStillShowsTheProgressAndKeepsNewWritesForLater) {
  TempDir dir;
  const fs::path folder = dir / "data";
  fs::create_directories(folder);
  const fs::path path = folder / "prickle.db";
  {
    engine::Log log = QuietLog();
    StoreWithProgress(path, log);
  }
  const std::string verdict = InOwnMountNamespace([&]() -> std::string {
    if (mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
        mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
      return std::string("skip: cannot mount a read-only folder (") + strerror(errno) + ")";
    }
    engine::Log log = QuietLog();
    auto store = services::OpenSqliteStore(path, log);
    CHILD_CHECK(store->GetString("Level02") == "Unlock");
    CHILD_CHECK(store->GetInt("Level01stars") == 3);
    if (store->Problem() != StoreProblem::ReadOnly) return "not read-only: " + log.Lines().front();
    store->SetString("Level03", "Unlock");
    CHILD_CHECK(store->GetString("Level03") == "Unlock");
    // The folder can be written again before the game closes.
    CHILD_CHECK(umount2(folder.c_str(), 0) == 0);
    store.reset();
    return "";
  });
  if (verdict.rfind("skip", 0) == 0) GTEST_SKIP() << verdict;
  ASSERT_EQ(verdict, "");
  ExpectProgressKept(path, "Level03");
}

// Runs `body` in a child process with a 256 kB file system on a folder of
// its own, which it is handed.
std::string OnATinyDisk(const std::function<std::string(const fs::path&)>& body) {
  TempDir dir;
  const fs::path folder = dir / "tiny";
  fs::create_directories(folder);
  return InOwnMountNamespace([&]() -> std::string {
    if (mount("prickle-test", folder.c_str(), "tmpfs", 0, "size=256k") != 0) {
      return std::string("skip: cannot mount a tiny file system (") + strerror(errno) + ")";
    }
    return body(folder);
  });
}

// Something else fills the disk to the last byte; FreeTheDisk undoes it.
void FillTheDisk(const fs::path& folder) {
  {
    std::ofstream fill(folder / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    while (fill.write(block.data(), block.size())) {
    }
  }
  std::ofstream(folder / "filler-tail", std::ios::binary) << std::string(4096, 'x');
}

void FreeTheDisk(const fs::path& folder) {
  fs::remove(folder / "filler");
  fs::remove(folder / "filler-tail");
}

TEST(SqliteStoreOutOfReach, AFullDiskKeepsTheWriteAndSavesItOnceThereIsRoom) {
  const std::string verdict = OnATinyDisk([](const fs::path& folder) -> std::string {
    const fs::path path = folder / "prickle.db";
    engine::Log log = QuietLog();
    auto store = StoreWithProgress(path, log);
    FillTheDisk(folder);
    store->SetString("Level03", "Unlock");
    CHILD_CHECK(store->GetString("Level03") == "Unlock");
    CHILD_CHECK(store->Problem() == StoreProblem::DiskFull);
    FreeTheDisk(folder);
    store->SetString("Sound", "No");
    CHILD_CHECK(store->Problem() == StoreProblem::None);
    store.reset();
    // Checked inside the child: the tiny file system goes with its namespace.
    engine::Log reopenLog = QuietLog();
    auto reopened = services::OpenSqliteStore(path, reopenLog);
    CHILD_CHECK(reopened->GetString("Level03") == "Unlock");
    CHILD_CHECK(reopened->GetString("Sound") == "No");
    CHILD_CHECK(reopened->GetInt("Level01stars") == 3);
    return "";
  });
  if (verdict.rfind("skip", 0) == 0) GTEST_SKIP() << verdict;
  EXPECT_EQ(verdict, "");
}

// The game starts on a disk that filled up since it last ran: the file is
// there, but SQLite cannot make the index of its write-ahead log.
TEST(SqliteStoreOutOfReach, AFullDiskFoundAtStartIsToldAsAFullDisk) {
  const std::string verdict = OnATinyDisk([](const fs::path& folder) -> std::string {
    const fs::path path = folder / "prickle.db";
    {
      engine::Log log = QuietLog();
      StoreWithProgress(path, log);
    }
    FillTheDisk(folder);
    engine::Log log = QuietLog();
    auto store = services::OpenSqliteStore(path, log);
    CHILD_CHECK(store->Problem() == StoreProblem::DiskFull);
    CHILD_CHECK(store->GetString("Level02") == "Unlock");
    return "";
  });
  if (verdict.rfind("skip", 0) == 0) GTEST_SKIP() << verdict;
  EXPECT_EQ(verdict, "");
}

TEST(SqliteStoreCopies, ManyCopiesStartingAtOnceOnAFreshInstallKeepEveryWrite) {
  const int kCopies = 16;
  const int kWritesEach = 200;
  TempDir dir;
  const fs::path path = dir / "prickle.db";
  std::vector<std::thread> copies;
  std::vector<std::string> logs(kCopies);
  for (int copy = 0; copy < kCopies; ++copy) {
    copies.emplace_back([&, copy] {
      engine::Log log = QuietLog();
      auto store = services::OpenSqliteStore(path, log);
      for (int n = 0; n < kWritesEach; ++n) {
        store->SetInt("copy" + std::to_string(copy) + "-" + std::to_string(n), n);
      }
      store.reset();
      for (const auto& line : log.Lines()) logs[copy] += line + "\n";
    });
  }
  for (auto& copy : copies) copy.join();
  engine::Log log = QuietLog();
  auto store = services::OpenSqliteStore(path, log);
  EXPECT_EQ(store->Keys().size(), static_cast<size_t>(kCopies * kWritesEach));
  for (int copy = 0; copy < kCopies; ++copy) {
    EXPECT_EQ(store->GetInt("copy" + std::to_string(copy) + "-" + std::to_string(kWritesEach - 1)),
              kWritesEach - 1);
    EXPECT_EQ(logs[copy].find("could not be saved"), std::string::npos) << logs[copy];
  }
}

}  // namespace
