#pragma once

#include <string>

#include "engine/registry.h"

namespace engine {

// How deep arrays and objects may nest in a content file. Scenes nest
// objects two levels per generation of children; this leaves room for the
// deepest scene a designer would make and stops a file from nesting deep
// enough to exhaust the stack of any code that walks it.
inline constexpr int kMaxJsonNesting = 256;

// Parses one content file's JSON. On failure `problem` reads
// "/json/path: what is wrong" (with the line and column for a syntax
// error): numbers out of the game's range (beyond a float, or a whole
// number beyond an int) and nesting deeper than kMaxJsonNesting are errors,
// so nothing downstream meets them.
bool ParseJson(const std::string& text, Json* out, std::string* problem);

}  // namespace engine
