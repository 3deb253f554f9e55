/*
 * Works once, at scene-ready: finds the label, picks a pair of texts by the saved language code
 * and writes one of the pair. There is no per-frame step, so a later change of language shows only
 * when OnSceneReady runs again.
 */
#include "menus/translation_inscription.h"

#include "saved_state/saved_state.h"

namespace Match3 {

void TranslationInscription::OnSceneReady() {
  inscriptionMain = Object().GetBehaviour<engine::TextLabel>();
  engine::TextLabel* label = inscriptionMain.Get();
  if (!label) {
    LogLine("TranslationInscription on '" + Object().Name() + "' has no text label to translate");
    return;
  }
  const std::string lang = SavedState(Store()).Lang();
  const std::string* first = nullptr;
  const std::string* second = nullptr;
  if (lang == SavedState::kLangEn) {
    first = &inscriptionIn;
    second = &inscriptionIn2;
  } else if (lang == SavedState::kLangRu) {
    first = &inscriptionRu;
    second = &inscriptionRu2;
  } else if (lang == SavedState::kLangUk) {
    first = &inscriptionUk;
    second = &inscriptionUk2;
  } else if (lang == SavedState::kLangGer) {
    first = &inscriptionGer;
    second = &inscriptionGer2;
  } else if (lang == SavedState::kLangKor) {
    first = &inscriptionKor;
    second = &inscriptionKor2;
  } else {
    return;  // no language chosen yet: the scene's own text stays
  }
  // Every branch that gets here has set both pointers. An empty text is written too and blanks the
  // label.
  label->text = *first;
  if (chapter2dialog) label->text = *second;
}

}  // namespace Match3
