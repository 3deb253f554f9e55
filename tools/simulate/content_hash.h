#pragma once

#include <string>
#include <vector>

namespace simulate {

// A short fingerprint (16 hex digits) of what a level's plays read: the
// scene list, the level's scene file and every file it reaches (templates,
// animation clips, and what they reach in turn), each looked up in the
// content folder first and then in the extra ones. Two runs whose reports
// carry the same hash played the same content; a change to any of those
// files, or one that goes missing, changes it.
std::string ContentHash(const std::string& contentDir, const std::vector<std::string>& extraDirs,
                        const std::string& scene);

}  // namespace simulate
