#pragma once

#include <string>

namespace engine {
class KeyValueStore;
}

namespace Match3 {

// Every key and value the game keeps in the device's store, in one place.
// No other code spells a key. Absent texts read as "", absent integers as 0.
//
//   "Sound"          "No" = sounds off; anything else (absent too) = on
//   "Music"          "No" / "Yes", read only by its own switch
//   "lang"           "En", "Ru", "Uk", "Ger", "Kor"
//   <level>          "Unlock" = the level is open on the map  (Level01, Level10)
//   <level>a         "Done"   = its tutorial scene was played  (Level03a)
//   <scene>stars     integer 0..3, best stars reached there    (Level04stars)
class SavedState {
public:
  explicit SavedState(engine::KeyValueStore& store) : store_(store) {}

  static constexpr const char* kNo = "No";
  static constexpr const char* kYes = "Yes";
  static constexpr const char* kUnlock = "Unlock";
  static constexpr const char* kDone = "Done";
  static constexpr const char* kLangEn = "En";
  static constexpr const char* kLangRu = "Ru";
  static constexpr const char* kLangUk = "Uk";
  static constexpr const char* kLangGer = "Ger";
  static constexpr const char* kLangKor = "Kor";

  // Sound switch.
  std::string Sound() const;
  bool SoundOn() const;    // not "No"
  void SetSound(bool on);  // "Yes" / "No"
  // Music switch: not "No" becomes "No", otherwise "Yes".
  std::string Music() const;
  bool MusicOn() const;  // not "No": what the music follows
  void ToggleMusic();

  // Language.
  bool HasLang() const;
  std::string Lang() const;
  void SetLang(const std::string& code);

  // Open levels, keyed by the level's scene name.
  std::string LevelValue(const std::string& levelName) const;
  bool IsLevelUnlocked(const std::string& levelName) const;  // value is "Unlock"
  void UnlockLevel(const std::string& levelName);
  void LockLevel(const std::string& levelName);  // deletes the key

  // Played tutorials: the key is the level's name followed by "a".
  static std::string TutorialKey(const std::string& levelName) { return levelName + "a"; }
  std::string TutorialValue(const std::string& levelName) const;
  bool IsTutorialDone(const std::string& levelName) const;
  void MarkTutorialDone(const std::string& levelName);

  // Best stars, keyed by the scene's name followed by "stars".
  static std::string StarsKey(const std::string& sceneName) { return sceneName + "stars"; }
  int BestStars(const std::string& sceneName) const;
  void SetBestStars(const std::string& sceneName, int stars);

  void DeleteAll();

  engine::KeyValueStore& Store() const { return store_; }

private:
  engine::KeyValueStore& store_;
};

}  // namespace Match3
