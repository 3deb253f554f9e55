/*
 * Small helpers that write to the pictures and labels they are handed, skipping null ones, and to
 * the saved star count of the active scene.
 */
#include "levels/display_parts.h"

#include "engine/engine.h"
#include "saved_state/saved_state.h"

namespace Match3 {

void ShowOnlyStarPicture(const std::vector<engine::Ref<engine::ImageElement>>& stars, int index) {
  // Every picture is set, not just the chosen one, so the one shown before goes dark. A negative
  // index also hides them all.
  for (size_t i = 0; i < stars.size(); ++i)
    if (engine::ImageElement* star = stars[i].Get()) star->visible = static_cast<int>(i) == index;
}

void SetLevelCaptions(engine::TextLabel* remainingSubText, engine::TextLabel* targetSubtext,
                      LevelType type, bool countsOnlyBubbles) {
  const char* remaining = nullptr;
  const char* target = nullptr;
  switch (type) {
    case LevelType::Timer:
      remaining = "time remaining";
      target = "target score";
      break;
    case LevelType::Obstacle:
      remaining = "moves remaining";
      target = countsOnlyBubbles ? "bubbles remaining" : "obstacles remaining";
      break;
    case LevelType::Moves:
      remaining = "moves";
      target = "target score";
      break;
    default:
      // Leaves before either label is touched, so the two captions change together or not at all.
      return;
  }
  if (remainingSubText) remainingSubText->text = remaining;
  if (targetSubtext) targetSubtext->text = target;
}

void KeepBestStars(engine::Engine& engine, int starCount) {
  SavedState saved(engine.Store());
  const std::string& scene = engine.ActiveSceneName();
  // An equal count is not written again.
  if (saved.BestStars(scene) < starCount) saved.SetBestStars(scene, starCount);
}

}  // namespace Match3
