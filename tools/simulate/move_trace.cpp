#include "tools/simulate/move_trace.h"

#include <nlohmann/json.hpp>

namespace simulate {

const char* DirectionOf(const Move& m) {
  if (m.by == m.ay) return m.bx > m.ax ? "right" : "left";
  return m.by > m.ay ? "down" : "up";
}

std::string TraceLine(const std::string& scene, const std::string& bot, int play, int moveNumber,
                      const PlayedMove& p) {
  nlohmann::ordered_json j;
  j["scene"] = scene;
  j["bot"] = bot;
  j["play"] = play;
  j["move"] = moveNumber;
  j["frame"] = p.frame;
  j["from"] = {p.move.ax, p.move.ay};
  j["to"] = {p.move.bx, p.move.by};
  j["direction"] = DirectionOf(p.move);
  j["cleared"] = p.cleared;
  j["specials_made"] = p.specialsMade;
  j["specials_fired"] = p.specialsFired;
  j["obstacles_hit"] = p.obstaclesHit;
  j["obstacles_broken"] = p.obstaclesBroken;
  j["obstacles_left"] = p.obstaclesLeft;
  j["score"] = p.score;
  return j.dump();
}

}  // namespace simulate
