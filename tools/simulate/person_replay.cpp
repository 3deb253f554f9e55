/*
 * Turns the record of a finished play into a replay and builds the name it is kept under. The
 * outcome is copied as recorded, while the swaps are laid on steps: the screen's own or sixtieths,
 * one choice for the whole play.
 */
#include "tools/simulate/person_replay.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

namespace simulate {

namespace {

constexpr float kReplayFrame = 1.0f / 60.0f;

// Zero-padded fields from year down to second make text order match clock order.
std::string Stamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

}  // namespace

Replay PersonReplay(const engine::PlayRecord& record, const std::string& contentHash) {
  Replay r;
  r.scene = record.scene;
  r.contentHash = contentHash;
  r.hasRandomState = true;
  r.randomState = record.randomState;
  r.frameSeconds = kReplayFrame;
  r.player = "person";
  r.inFrame = true;
  r.decided = true;
  r.won = record.won;
  r.lossReason = record.lossReason;
  r.score = record.score;
  r.stars = record.stars;
  r.movesUsed = record.movesUsed;
  // With the screen's own steps every swap goes into the step that made it;
  // without them (a play longer than the engine keeps) into the sixtieth
  // whose game time first reaches the swap's.
  const long long kept = static_cast<long long>(record.frameSeconds.size());
  // A single swap with a step outside 0 to kept - 1 sends the whole play to sixtieths.
  const bool onScreenSteps =
      kept > 0 && std::all_of(record.swaps.begin(), record.swaps.end(),
                              [kept](const auto& s) { return s.frame >= 0 && s.frame < kept; });
  if (onScreenSteps) r.screenFrames = record.frameSeconds;
  r.frames = onScreenSteps ? kept : std::llround(record.gameSeconds / kReplayFrame);
  for (const engine::PlayRecord::Swap& s : record.swaps) {
    PlayedMove m;
    // Steps count from 0, so a swap at 0.5 s gives 30 - 1 = 29, and one at 0 s stays at 0.
    m.frame = onScreenSteps
                  ? s.frame
                  : std::max<long long>(0, std::llround(s.gameSeconds / kReplayFrame) - 1);
    // ReplayDue takes swaps in list order and fails on one whose frame has passed, so frames must
    // not go down.
    if (!r.moves.empty()) m.frame = std::max(m.frame, r.moves.back().frame);
    m.move = {s.ax, s.ay, s.bx, s.by};
    r.moves.push_back(m);
  }
  return r;
}

std::string PersonReplayName(const std::string& scene, int count) {
  return Stamp() + "-" + std::to_string(count) + "-" + scene + ".replay";
}

}  // namespace simulate
