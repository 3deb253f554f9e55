/*
 * Checks how a language is found for the game: first by parsing single locale names, then by
 * choosing which environment variable supplies the name. The second test changes the variables of
 * the whole process, so it saves them first and restores them at the end.
 */
#include "platform/services/system_language.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>

namespace {

using engine::SystemLanguage;

TEST(ParseLocaleName, ReadsTheLanguagePart) {
  // The language part ends at "_", "-", "." or "@" and its case does not matter, so "RU-ru" is
  // Russian and "de_DE@euro" is German. Whatever has no value of its own gives Other, the empty
  // name included.
  const std::pair<const char*, SystemLanguage> cases[] = {
      {"ru", SystemLanguage::Russian},
      {"ru_RU.UTF-8", SystemLanguage::Russian},
      {"RU-ru", SystemLanguage::Russian},
      {"uk", SystemLanguage::Ukrainian},
      {"uk_UA.UTF-8", SystemLanguage::Ukrainian},
      {"de_AT", SystemLanguage::German},
      {"de_DE@euro", SystemLanguage::German},
      {"ko_KR.eucKR", SystemLanguage::Korean},
      {"fr_FR", SystemLanguage::Other},
      {"en_US", SystemLanguage::Other},
      {"C", SystemLanguage::Other},
      {"C.UTF-8", SystemLanguage::Other},
      {"POSIX", SystemLanguage::Other},
      {"", SystemLanguage::Other},
      // Languages whose codes merely start like ours.
      {"rue_UA", SystemLanguage::Other},
      {"kok_IN", SystemLanguage::Other},
      {"dsb_DE", SystemLanguage::Other},
  };
  for (const auto& [locale, expected] : cases) {
    EXPECT_EQ(services::ParseLocaleName(locale), expected) << locale;
  }
}

TEST(DetectSystemLanguage, TakesTheFirstNonEmptyVariable) {
  const char* const names[] = {"PRICKLE_LANG", "LC_ALL", "LC_MESSAGES", "LANG"};
  struct Case {
    std::optional<std::string> values[4];
    SystemLanguage expected;
  };
  // Empty counts as unset, so the third case moves on to "ru_RU". In the fifth, "C" is not empty
  // and ends the search with Other, although LANG names Russian.
  const Case cases[] = {
      {{"ko", "de_DE.UTF-8", "ru_RU", "uk_UA"}, SystemLanguage::Korean},
      {{std::nullopt, "de_DE.UTF-8", "ru_RU", "uk_UA"}, SystemLanguage::German},
      {{"", "", "ru_RU", "uk_UA"}, SystemLanguage::Russian},
      {{std::nullopt, std::nullopt, std::nullopt, "uk_UA.UTF-8"}, SystemLanguage::Ukrainian},
      {{std::nullopt, "C", std::nullopt, "ru_RU"}, SystemLanguage::Other},
      {{std::nullopt, std::nullopt, std::nullopt, std::nullopt}, SystemLanguage::Other},
  };
  std::optional<std::string> saved[4];
  for (int i = 0; i < 4; ++i) {
    // Copied, because the setenv calls below may change the text getenv points to.
    if (const char* value = getenv(names[i])) saved[i] = value;
  }
  auto apply = [&](const std::optional<std::string>* values) {
    for (int i = 0; i < 4; ++i) {
      if (values[i]) {
        setenv(names[i], values[i]->c_str(), 1);
      } else {
        unsetenv(names[i]);
      }
    }
  };
  for (const Case& c : cases) {
    apply(c.values);
    EXPECT_EQ(services::DetectSystemLanguage(), c.expected) << &c - cases;
  }
  // Variables that were unset at the start were saved without a value, so this unsets them again.
  apply(saved);
}

}  // namespace
