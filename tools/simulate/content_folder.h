#pragma once

#include <string>

namespace simulate {

// The content folder a tool reads: the one given with --content, else
// ./content of the current folder when it holds a scene list. False with
// where it looked and what to do when neither is there (the tools never
// fall back on the game's source tree without saying so).
bool FindContentFolder(const std::string& given, std::string* dir, std::string* error);

// How a tool names the folder it read: its full path.
std::string ContentFolderName(const std::string& dir);

}  // namespace simulate
