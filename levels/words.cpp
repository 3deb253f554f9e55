/*
 * Picks a phrase by language and fills its slots with text; numbers pass through WithNumber and
 * WithText to WithSlot.
 */
#include "levels/words.h"

#include "saved_state/saved_state.h"

namespace Match3 {

const std::string& Words::For(const std::string& lang) const {
  const std::string* pick = &En;
  if (lang == SavedState::kLangRu)
    pick = &Ru;
  else if (lang == SavedState::kLangUk)
    pick = &Uk;
  else if (lang == SavedState::kLangGer)
    pick = &Ger;
  else if (lang == SavedState::kLangKor)
    pick = &Kor;
  // Unknown languages and empty translations both fall back to English.
  return pick->empty() ? En : *pick;
}

bool Words::Names(const std::string& text) const {
  // An untranslated entry is empty, so empty text would otherwise match it.
  if (text.empty()) return false;
  return text == En || text == Ru || text == Uk || text == Ger || text == Kor;
}

std::string WithText(const std::string& pattern, const std::string& text) {
  return WithSlot(pattern, "{n}", text);
}

std::string WithSlot(const std::string& pattern, const std::string& slot, const std::string& text) {
  std::string out;
  std::size_t from = 0;
  for (std::size_t at = pattern.find(slot); at != std::string::npos;
       at = pattern.find(slot, from)) {
    out.append(pattern, from, at - from);
    out += text;
    // The search goes on after the slot in the pattern, so inserted text is never searched, even
    // if it contains the slot.
    from = at + slot.size();
  }
  out.append(pattern, from, std::string::npos);
  return out;
}

std::string WithNumber(const std::string& pattern, int n) {
  return WithText(pattern, std::to_string(n));
}

}  // namespace Match3
