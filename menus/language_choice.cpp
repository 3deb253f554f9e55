/*
 * Steps the saved language through a fixed table and refreshes the scene's labels. The saved code
 * is the only state: each press finds its index again, writes the next code, restarts the
 * translated labels and then renames the button's own label.
 */
#include "menus/language_choice.h"

#include <array>

#include "levels/scene_walk.h"
#include "menus/translation_inscription.h"
#include "saved_state/saved_state.h"

namespace Match3 {

namespace {
struct LanguageName {
  const char* code;
  const char* name;
};
// The order here is the order of the presses, and English must stay first because IndexOf falls
// back to index 0.
constexpr std::array<LanguageName, 5> kLanguages{{{SavedState::kLangEn, "English"},
                                                  {SavedState::kLangRu, "Русский"},
                                                  {SavedState::kLangUk, "Українська"},
                                                  {SavedState::kLangGer, "Deutsch"},
                                                  {SavedState::kLangKor, "한국어"}}};

std::size_t IndexOf(const std::string& code) {
  for (std::size_t i = 0; i < kLanguages.size(); ++i)
    if (code == kLanguages[i].code) return i;
  return 0;  // no choice yet reads as English
}
}  // namespace

void LanguageChoice::OnSceneReady() { ShowName(); }

void LanguageChoice::NextLanguage() {
  SavedState saved(Store());
  // The remainder wraps the end round: Korean at 4 gives 5 % 5 = 0, English. The save must come
  // before the labels restart, since they read it then.
  const std::size_t next = (IndexOf(saved.Lang()) + 1) % kLanguages.size();
  saved.SetLang(kLanguages[next].code);
  LogLine(std::string("language ") + kLanguages[next].code);
  // Translated labels read the language when they start; start them again.
  ForEachInScene<TranslationInscription>(GetEngine(),
                                         [](TranslationInscription& t) { t.OnSceneReady(); });
  ShowName();
}

void LanguageChoice::ShowName() {
  if (engine::TextLabel* text = label.Get())
    text->text = kLanguages[IndexOf(SavedState(Store()).Lang())].name;
}

}  // namespace Match3
