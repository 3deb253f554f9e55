#pragma once

// The device's languages the game tells apart.

namespace engine {

// The languages the game tells apart on the device; every other one is Other.
// The platform finds the device's (platform/services/system_language.h).
enum class SystemLanguage { Russian, Ukrainian, German, Korean, Other };

}  // namespace engine
