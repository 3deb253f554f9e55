#include "levels/level_number.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <regex>

#include "engine/engine.h"

namespace Match3 {

namespace {

// Reads a string of decimal digits as an int; none when it is empty or too
// large (a scene name such as "Level99999999999" must not bring the game down).
std::optional<int> ParseDigits(const std::string& digits) {
  if (digits.empty()) return std::nullopt;
  errno = 0;
  char* end = nullptr;
  long long v = std::strtoll(digits.c_str(), &end, 10);
  if (errno == ERANGE || *end != '\0' || v > INT_MAX) return std::nullopt;
  return static_cast<int>(v);
}

}  // namespace

int LevelNumberFromRuns(const std::string& sceneName) {
  static const std::regex kDigits("\\d+");
  std::string joined;
  for (std::sregex_iterator it(sceneName.begin(), sceneName.end(), kDigits), end; it != end; ++it)
    joined += it->str();
  return ParseDigits(joined).value_or(0);
}

std::optional<int> LevelNumberFromDigits(const std::string& sceneName) {
  std::string joined;
  for (char c : sceneName)
    if (c >= '0' && c <= '9') joined += c;
  return ParseDigits(joined);
}

std::string LevelSurrogate(long long number) {
  return number <= 9 ? "0" + std::to_string(number) : std::to_string(number);
}

std::string LevelNameFor(long long number) { return "Level" + LevelSurrogate(number); }

std::string NextLevelKeyOfActiveScene(const engine::Behaviour& writer, std::string* levelSurogat) {
  const std::string& scene = writer.GetEngine().ActiveSceneName();
  const int number = LevelNumberFromRuns(scene);
  writer.LogLine(scene);
  writer.LogLine(std::to_string(number));
  *levelSurogat = LevelSurrogate(static_cast<long long>(number) + 1);
  std::string key = "Level" + *levelSurogat;
  writer.LogLine(key);
  return key;
}

}  // namespace Match3
