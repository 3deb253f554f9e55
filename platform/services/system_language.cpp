#include "platform/services/system_language.h"

#include <cctype>
#include <cstdlib>

namespace services {
namespace {

// The language part of a locale name: everything before the territory
// ("_RU", "-AT"), the codeset (".UTF-8") or the modifier ("@euro"), lower-cased.
std::string LanguagePart(const std::string& locale) {
  std::string language;
  for (char c : locale) {
    if (c == '_' || c == '-' || c == '.' || c == '@') break;
    language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return language;
}

std::string NonEmptyEnv(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

}  // namespace

engine::SystemLanguage ParseLocaleName(const std::string& locale) {
  const std::string language = LanguagePart(locale);
  // Older systems and some desktops spell the language out ("russian").
  if (language == "ru" || language == "russian") return engine::SystemLanguage::Russian;
  if (language == "uk" || language == "ukrainian") return engine::SystemLanguage::Ukrainian;
  if (language == "de" || language == "german") return engine::SystemLanguage::German;
  if (language == "ko" || language == "korean") return engine::SystemLanguage::Korean;
  return engine::SystemLanguage::Other;
}

engine::SystemLanguage DetectSystemLanguage() {
  for (const char* name : {"PRICKLE_LANG", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const std::string value = NonEmptyEnv(name);
    if (!value.empty()) return ParseLocaleName(value);
  }
  return engine::SystemLanguage::Other;
}

}  // namespace services
