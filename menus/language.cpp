/*
 * Settles the saved language when the scene starts, leaving an existing choice alone unless a
 * force flag is set.
 */
#include "menus/language.h"

#include "engine/engine.h"
#include "saved_state/saved_state.h"

namespace Match3 {

void Language::OnSceneReady() {
  SavedState saved(Store());
  if (!saved.HasLang()) {
    const engine::SystemLanguage system = GetEngine().Language();
    if (system == engine::SystemLanguage::Russian) saved.SetLang(SavedState::kLangRu);
    if (system == engine::SystemLanguage::Ukrainian && uk) saved.SetLang(SavedState::kLangUk);
    if (system == engine::SystemLanguage::German && ger) saved.SetLang(SavedState::kLangGer);
    if (system == engine::SystemLanguage::Korean && kor) saved.SetLang(SavedState::kLangKor);
    // Still unset here means no case above applied, such as a Korean device with kor off.
    if (!saved.HasLang()) saved.SetLang(SavedState::kLangEn);
    LogLine(saved.Lang());
  }
  // Runs after the first-run choice to override it; with both flags set, English is written last
  // and stays.
  if (langEqualisRu) saved.SetLang(SavedState::kLangRu);
  if (langEqualisEn) saved.SetLang(SavedState::kLangEn);
}

}  // namespace Match3
