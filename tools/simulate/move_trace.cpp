#include "tools/simulate/move_trace.h"

#include <cstdio>
#include <nlohmann/json.hpp>

namespace simulate {

namespace {
// A name as a JSON string's inside: plain names pass as they are.
std::string JsonSafe(const std::string& name) {
  for (unsigned char c : name)
    if (c < 0x20 || c == '"' || c == '\\' || c >= 0x80) {
      const std::string quoted = nlohmann::json(name).dump();
      return quoted.substr(1, quoted.size() - 2);
    }
  return name;
}
}  // namespace

const char* DirectionOf(const Move& m) {
  if (m.by == m.ay) return m.bx > m.ax ? "right" : "left";
  return m.by > m.ay ? "down" : "up";
}

std::string TraceLine(const std::string& scene, const std::string& bot, int play, int moveNumber,
                      const PlayedMove& p) {
  // Written by hand rather than through a JSON object: a run of ten thousand
  // plays writes a hundred thousand lines, and the names need no escaping
  // (scene names and bot names are letters and digits).
  char numbers[400];
  std::snprintf(numbers, sizeof numbers,
                "\"play\":%d,\"move\":%d,\"frame\":%lld,\"from\":[%d,%d],\"to\":[%d,%d],"
                "\"direction\":\"%s\",\"cleared\":%lld,\"specials_made\":%lld,"
                "\"specials_fired\":%lld,\"obstacles_hit\":%lld,\"obstacles_broken\":%lld,"
                "\"obstacles_left\":%d,\"score\":%d}",
                play, moveNumber, p.frame, p.move.ax, p.move.ay, p.move.bx, p.move.by,
                DirectionOf(p.move), p.cleared, p.specialsMade, p.specialsFired, p.obstaclesHit,
                p.obstaclesBroken, p.obstaclesLeft, p.score);
  return "{\"scene\":\"" + JsonSafe(scene) + "\",\"bot\":\"" + JsonSafe(bot) + "\"," + numbers;
}

}  // namespace simulate
