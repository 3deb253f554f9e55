/*
 * Echoes and stores log lines as its switches say, and hands out each stored line once by counting
 * those already taken.
 */
#include "engine/log.h"

#include <cstdio>

namespace engine {

void Log::Write(const std::string& line) {
  if (echo_) std::fprintf(stderr, "%s\n", line.c_str());
  if (keep_) lines_.push_back(line);
}

std::vector<std::string> Log::TakeNew() {
  std::vector<std::string> fresh(lines_.begin() + static_cast<std::ptrdiff_t>(taken_),
                                 lines_.end());
  taken_ = lines_.size();
  return fresh;
}

void Log::Clear() {
  lines_.clear();
  // Must drop with the lines, or TakeNew would start past their end.
  taken_ = 0;
}

}  // namespace engine
