#pragma once

#include <string>

#include "engine/system_language.h"

namespace services {

// The device's language: $PRICKLE_LANG when set (so a player or a test can pick
// one), otherwise the first non-empty of LC_ALL, LC_MESSAGES and LANG.
engine::SystemLanguage DetectSystemLanguage();

// Reads the language out of a locale name such as "ru", "uk_UA.UTF-8", "de-AT"
// or "ko_KR". "C", "POSIX", an empty name and unknown languages give Other.
engine::SystemLanguage ParseLocaleName(const std::string& locale);

}  // namespace services
