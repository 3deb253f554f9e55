/*
 * Keeps the player's settings and progress as entries of one key-value store, which every call
 * reads or writes directly. Levels use their bare name as the key, so a level must not be called
 * "Sound", "Music" or "lang"; tutorials and stars get keys of their own.
 */
#include "saved_state/saved_state.h"

#include "engine/key_value_store.h"

namespace Match3 {

namespace {
constexpr const char* kSoundKey = "Sound";
constexpr const char* kMusicKey = "Music";
constexpr const char* kLangKey = "lang";
}  // namespace

std::string SavedState::Sound() const { return store_.GetString(kSoundKey); }
// Only a stored kNo means off; any other value counts as on.
bool SavedState::SoundOn() const { return Sound() != kNo; }
void SavedState::SetSound(bool on) { store_.SetString(kSoundKey, on ? kYes : kNo); }

std::string SavedState::Music() const { return store_.GetString(kMusicKey); }
bool SavedState::MusicOn() const { return Music() != kNo; }
// Uses the same test as MusicOn, so a value that is neither kYes nor kNo toggles to kNo.
void SavedState::ToggleMusic() { store_.SetString(kMusicKey, Music() != kNo ? kNo : kYes); }

bool SavedState::HasLang() const { return store_.HasKey(kLangKey); }
std::string SavedState::Lang() const { return store_.GetString(kLangKey); }
void SavedState::SetLang(const std::string& code) { store_.SetString(kLangKey, code); }

std::string SavedState::LevelValue(const std::string& levelName) const {
  return store_.GetString(levelName);
}
bool SavedState::IsLevelUnlocked(const std::string& levelName) const {
  return LevelValue(levelName) == kUnlock;
}
void SavedState::UnlockLevel(const std::string& levelName) { store_.SetString(levelName, kUnlock); }
// Removes the entry instead of storing a locked value.
void SavedState::LockLevel(const std::string& levelName) { store_.DeleteKey(levelName); }

std::string SavedState::TutorialValue(const std::string& levelName) const {
  return store_.GetString(TutorialKey(levelName));
}
bool SavedState::IsTutorialDone(const std::string& levelName) const {
  return TutorialValue(levelName) == kDone;
}
void SavedState::MarkTutorialDone(const std::string& levelName) {
  store_.SetString(TutorialKey(levelName), kDone);
}

int SavedState::BestStars(const std::string& sceneName) const {
  return store_.GetInt(StarsKey(sceneName), 0);
}
// Does not compare with the stored count: setting 1 after 3 asks the store to keep 1, so the
// caller decides what is best.
void SavedState::SetBestStars(const std::string& sceneName, int stars) {
  store_.SetInt(StarsKey(sceneName), stars);
}

// Sound, music and language share the store with the progress, so they are cleared too.
void SavedState::DeleteAll() { store_.DeleteAll(); }

}  // namespace Match3
