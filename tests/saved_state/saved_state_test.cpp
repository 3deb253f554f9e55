/*
 * Checks Match3::SavedState from both sides of the key-value store under it: some tests write
 * through the typed calls and read the raw keys, others plant raw values and read them through the
 * typed calls. Three tests use a store in memory. The restart test opens one SQLite file three
 * times in turn, so what a later block reads has to come from the file.
 */
#include "saved_state/saved_state.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/log.h"
#include "platform/services/stores.h"

namespace {

namespace fs = std::filesystem;

TEST(SavedState, FreshStoreReadsAsDefaults) {
  auto store = engine::MakeMemoryStore();
  Match3::SavedState saved(*store);
  EXPECT_TRUE(saved.SoundOn());
  EXPECT_EQ(saved.Music(), "");
  EXPECT_FALSE(saved.HasLang());
  EXPECT_FALSE(saved.IsLevelUnlocked("Level01"));
  EXPECT_FALSE(saved.IsLevelUnlocked("Level02"));
  EXPECT_FALSE(saved.IsTutorialDone("Level03"));
  EXPECT_EQ(saved.BestStars("Level01"), 0);
}

TEST(SavedState, KeysAreTheSchemaTexts) {
  auto store = engine::MakeMemoryStore();
  Match3::SavedState saved(*store);
  saved.SetSound(false);
  saved.ToggleMusic();  // absent counts as on: the first press turns it off
  saved.SetLang("Ger");
  saved.UnlockLevel("Level10");
  saved.MarkTutorialDone("Level05");
  saved.SetBestStars("Level04", 2);
  EXPECT_EQ(store->GetString("Sound"), "No");
  EXPECT_EQ(store->GetString("Music"), "No");
  EXPECT_EQ(store->GetString("lang"), "Ger");
  EXPECT_EQ(store->GetString("Level10"), "Unlock");
  // The tutorial key is the level name plus "a" and the stars key is the level name plus "stars",
  // so the facts kept about one level do not overwrite each other.
  EXPECT_EQ(store->GetString("Level05a"), "Done");
  EXPECT_EQ(store->GetInt("Level04stars", 0), 2);
  // Locking removes the key instead of writing a second value, because an absent key already reads
  // as locked.
  saved.LockLevel("Level10");
  EXPECT_FALSE(store->HasKey("Level10"));
}

TEST(SavedState, UnexpectedValuesCountAsNotEqual) {
  auto store = engine::MakeMemoryStore();
  store->SetString("Sound", "");
  // The comparison is case-sensitive: "unlock" is not "Unlock", so the level stays locked.
  store->SetString("Level02", "unlock");
  Match3::SavedState saved(*store);
  EXPECT_TRUE(saved.SoundOn());
  EXPECT_FALSE(saved.IsLevelUnlocked("Level02"));
}

TEST(SavedState, ValuesSurviveARestart) {
  // The process id keeps test runs that overlap in time from sharing a database file.
  const fs::path dir = fs::temp_directory_path() / ("prickle-levels-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string file = (dir / "store.db").string();
  engine::Log log;
  log.SetEcho(false);
  {
    auto store = services::OpenSqliteStore(file, log);
    Match3::SavedState saved(*store);
    saved.SetSound(false);
    saved.UnlockLevel("Level02");
    saved.MarkTutorialDone("Level03");
    saved.SetBestStars("Level01", 3);
  }
  {
    auto store = services::OpenSqliteStore(file, log);
    Match3::SavedState saved(*store);
    EXPECT_FALSE(saved.SoundOn());
    EXPECT_TRUE(saved.IsLevelUnlocked("Level02"));
    EXPECT_TRUE(saved.IsTutorialDone("Level03"));
    EXPECT_EQ(saved.BestStars("Level01"), 3);
    // Deleted after the reads above, so that the next block can show the deletion reached the file
    // too.
    saved.DeleteAll();
  }
  {
    auto store = services::OpenSqliteStore(file, log);
    Match3::SavedState saved(*store);
    EXPECT_FALSE(saved.IsLevelUnlocked("Level02"));
    EXPECT_EQ(saved.BestStars("Level01"), 0);
  }
  fs::remove_all(dir);
}

}  // namespace
