/*
 * Fills the number slots of the label beside it, at scene start and on later frames when some
 * label on the thread has changed.
 */
#include "levels/level_numbers_text.h"

#include "engine/components.h"
#include "engine/engine.h"
#include "engine/scene_object.h"
#include "levels/level_numbers.h"
#include "saved_state/saved_state.h"

namespace Match3 {

void LevelNumbersText::OnSceneReady() { OnFrame(); }

void LevelNumbersText::OnFrame() {
  // While no label on the thread changes, this one still reads what was
  // filled in.
  if (engine::LabelTextChangesOnThisThread() == labelChanges_) return;
  auto* label = Object().GetBehaviour<engine::TextLabel>();
  if (!label) return;
  // A slot that could not be filled keeps its brace, so the comparison with written_ stops the
  // same text from being filled again.
  if (label->text != written_ && label->text.Str().find('{') != std::string::npos) {
    std::string unknown;
    const std::string filled = FillLevelNumbers(label->text.Str(), LevelNumbersOfScene(GetEngine()),
                                                SavedState(Store()).Lang(), &unknown);
    if (!unknown.empty() && !told_) {
      told_ = true;
      LogLine("LevelNumbersText on '" + Object().Name() + "': the level has no number for " +
              unknown);
    }
    label->text = filled;
    written_ = filled;
  }
  // Read after the write above, so this fill's own change does not bring another pass.
  labelChanges_ = engine::LabelTextChangesOnThisThread();
}

}  // namespace Match3
