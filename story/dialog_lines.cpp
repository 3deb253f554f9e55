/*
 * Overwrites the default lines of the dialog on the same object when the stored language is
 * Ukrainian, German or Korean. Dialog itself replaces that list only for English and Russian, so
 * the two do not collide.
 */
#include "story/dialog_lines.h"

#include "engine/scene_object.h"
#include "saved_state/saved_state.h"
#include "story/dialog.h"

namespace Match3 {

void DialogLines::OnCreate() {
  Dialog* dialog = Object().GetBehaviour<Dialog>();
  if (!dialog) {
    LogLine("DialogLines on '" + Object().Name() + "' has no dialog beside it");
    return;
  }
  const std::string lang = SavedState(Store()).Lang();
  const std::vector<std::string>* lines = nullptr;
  if (lang == SavedState::kLangUk)
    lines = &linesUk;
  else if (lang == SavedState::kLangGer)
    lines = &linesGer;
  else if (lang == SavedState::kLangKor)
    lines = &linesKor;
  // An empty translation leaves the dialog's default lines in place.
  if (lines && !lines->empty()) dialog->lines = *lines;
}

}  // namespace Match3
