#pragma once

#include <string>

namespace Match3 {

// One text a player reads, in each of the game's five languages. Content
// sets them; an empty translation falls back to the English text.
struct Words {
  std::string En;
  std::string Ru;
  std::string Uk;
  std::string Ger;
  std::string Kor;

  // The text for a saved language code ("En", "Ru", "Uk", "Ger", "Kor");
  // any other code reads English.
  const std::string& For(const std::string& lang) const;
  // True when `text` is this text in any of the languages.
  bool Names(const std::string& text) const;
};

// `pattern` with every "{n}" replaced by `n`: "{n} moves left".
std::string WithNumber(const std::string& pattern, int n);
std::string WithText(const std::string& pattern, const std::string& text);
// `pattern` with every `slot` ("{m}") replaced by `text`.
std::string WithSlot(const std::string& pattern, const std::string& slot, const std::string& text);

}  // namespace Match3
