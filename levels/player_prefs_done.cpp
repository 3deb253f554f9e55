/*
 * Writes progress to the saved state on creation: the active scene's tutorial as done, the next
 * level as unlocked, each under its own flag. With neither flag set, nothing is written.
 */
#include "levels/player_prefs_done.h"

#include "engine/engine.h"
#include "levels/level_number.h"
#include "saved_state/saved_state.h"

namespace Match3 {

void PlayerPrefsDone::OnCreate() {
  SavedState saved(Store());
  const std::string& scene = GetEngine().ActiveSceneName();
  if (prefsTreaning) {
    saved.MarkTutorialDone(scene);
    LogLine("TreaningComplete");
  }
  if (prefsLevelDone) {
    // Letters are ignored: the tutorial scene Level05a opens Level06.
    const std::string nextLevel = NextLevelKeyOfActiveScene(*this, &levelSurogat);
    saved.UnlockLevel(nextLevel);
    LogLine(saved.LevelValue(nextLevel));
  }
}

}  // namespace Match3
