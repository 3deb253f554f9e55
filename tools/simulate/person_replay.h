#pragma once

#include <string>

#include "engine/play_records.h"
#include "tools/simulate/replay_file.h"

namespace simulate {

// A play a person finished as a replay of its level (`contentHash` is the
// level's content hash): the steps as their screen made them, each swap in
// the step whose input made it, and sixtieths of a second after the last.
Replay PersonReplay(const engine::PlayRecord& record, const std::string& contentHash);

// The name a kept play goes by, "20270104-153012-3-Level07.replay": the
// local time first, so names sort oldest first and no two of one keeper
// collide (`count` is the keeper's own count of plays).
std::string PersonReplayName(const std::string& scene, int count);

}  // namespace simulate
