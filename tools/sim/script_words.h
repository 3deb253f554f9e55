#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "tools/sim/script.h"

namespace sim {

// A script line that cannot run or whose expectation does not hold.
class ScriptFailure : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

using Words = std::vector<Word>;

// Bounds on what one line may ask for, so that no number a script holds can
// overflow a frame count or turn game time into infinity.
constexpr double kMaxSecondsPerLine = 86400;  // a day of frame time
constexpr double kMaxTimeScale = 100;

// Strict readers of script numbers and flags; they throw ScriptFailure.
int ReadInt(const Word& w);
// A finite number: "inf" and "nan" are refused.
float ReadFloat(const Word& w);
// A finite number of seconds from 0 to kMaxSecondsPerLine.
float ReadSeconds(const Word& w);
bool ReadBool(const Word& w);
// The remaining words from `from` on, joined by single blanks.
std::string Rest(const Words& w, size_t from);

// Whether a frame duration in seconds can be played: above 0, at most 10 s.
bool IsFrameSeconds(double seconds);

}  // namespace sim
