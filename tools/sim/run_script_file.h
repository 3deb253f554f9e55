#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "engine/engine.h"

namespace sim {

// Reads a script's text; "-" reads standard input. False with the reason in
// *error when it is not a readable file (a folder, a missing file).
bool ReadScriptText(const std::string& file, std::string* text, std::string* error);

// Plays a script file on an engine that already shows its scene (the engine
// is lent to a headless runner and given back). False with the failing line
// in *error.
bool RunScriptFile(std::unique_ptr<engine::Engine>& engine, const std::string& file,
                   std::ostream& out, std::string* error);

}  // namespace sim
