/*
 * Reads the words of a script line as integers, floats, seconds and flags. A word that does not
 * fit throws ScriptFailure, so a caller never gets a half-read value.
 */
#include "tools/sim/script_words.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace sim {

int ReadInt(const Word& w) {
  errno = 0;
  char* end = nullptr;
  const long v = std::strtol(w.text.c_str(), &end, 10);
  // strtol stops at the first character it cannot use, so "12x" leaves end at the x and is
  // refused. The INT bounds matter where long is wider than int.
  if (w.text.empty() || *end != '\0' || errno == ERANGE || v < INT_MIN || v > INT_MAX)
    throw ScriptFailure("'" + w.text + "' is not an integer");
  return static_cast<int>(v);
}

float ReadFloat(const Word& w) {
  errno = 0;
  char* end = nullptr;
  const float v = std::strtof(w.text.c_str(), &end);
  if (w.text.empty() || *end != '\0' || errno == ERANGE)
    throw ScriptFailure("'" + w.text + "' is not a number");
  // strtof reads "inf" and "nan" without an error, so they get past the check above.
  if (!std::isfinite(v)) throw ScriptFailure("'" + w.text + "' is not a finite number");
  return v;
}

float ReadSeconds(const Word& w) {
  const float s = ReadFloat(w);
  if (s < 0) throw ScriptFailure("a number of seconds is not negative");
  if (s > kMaxSecondsPerLine)
    throw ScriptFailure("'" + w.text + "' seconds is more than one line may run (at most " +
                        std::to_string(static_cast<int>(kMaxSecondsPerLine)) + ")");
  return s;
}

bool ReadBool(const Word& w) {
  if (w.text == "true") return true;
  if (w.text == "false") return false;
  throw ScriptFailure("'" + w.text + "' is not true or false");
}

std::string Rest(const Words& w, size_t from) {
  std::string s;
  for (size_t i = from; i < w.size(); ++i) s += (i > from ? " " : "") + w[i].text;
  return s;
}

bool IsFrameSeconds(double seconds) {
  return std::isfinite(seconds) && seconds > 0 && seconds <= 10;
}

}  // namespace sim
