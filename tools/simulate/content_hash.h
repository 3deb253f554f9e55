#pragma once

#include <string>
#include <vector>

namespace simulate {

// A short fingerprint (16 hex digits) of what a scene plays from: its scene
// file and every template and animation file it names, followed through the
// files they name in turn, each looked up as the loader does (the content
// folder first, then the extra folders). Pictures and sounds are left out:
// they change nothing a play does. "" with the reason in *error when the
// scene is not in the list or a file cannot be read.
std::string ContentHash(const std::string& contentDir, const std::vector<std::string>& extraDirs,
                        const std::string& scene, std::string* error = nullptr);

}  // namespace simulate
