#pragma once

#include <optional>
#include <string>

namespace engine {
class Behaviour;
}

namespace Match3 {

// Level numbers from scene names ("Level07" -> 7, "Level12a" -> 12,
// "Level1_2" -> 12). Scene names follow "Level" + two digits below 10.

// Every run of digits joined and read as an int; 0 when there are none or
// they do not fit.
int LevelNumberFromRuns(const std::string& sceneName);

// Every digit character joined and read as an int; none when there are none
// or they do not fit.
std::optional<int> LevelNumberFromDigits(const std::string& sceneName);

// The number part of a level's key: "05" for 5, "10" for 10. Wide, because
// it is asked for the level after the one named, which may be past INT_MAX.
std::string LevelSurrogate(long long number);

// "Level" followed by the number part: the key and scene name of a level.
std::string LevelNameFor(long long number);

// The key of the level after the active scene's (pattern form; letters are
// ignored, so the tutorial Level05a leads to Level06). Writes the scene's
// name, its number and the key as diagnostic lines on `writer`, and sets
// *levelSurogat to the key's number part.
std::string NextLevelKeyOfActiveScene(const engine::Behaviour& writer, std::string* levelSurogat);

}  // namespace Match3
