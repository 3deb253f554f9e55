#pragma once

// Where the engine and the game write what a developer should read.

#include <string>
#include <vector>

namespace engine {

// The developer log: plain text lines, no levels. Lines are kept in memory
// (for tests and the headless tool) and echoed to stderr unless silenced.
class Log {
public:
  void Write(const std::string& line);

  // Echo each line to stderr (default true).
  void SetEcho(bool echo) { echo_ = echo; }
  // Keep lines in memory (default true). The simulator turns it off.
  void SetKeep(bool keep) { keep_ = keep; }
  bool Enabled() const { return echo_ || keep_; }

  const std::vector<std::string>& Lines() const { return lines_; }
  // Lines written since the previous call of TakeNew.
  std::vector<std::string> TakeNew();
  void Clear();

private:
  std::vector<std::string> lines_;
  size_t taken_ = 0;
  bool echo_ = true;
  bool keep_ = true;
};

}  // namespace engine
