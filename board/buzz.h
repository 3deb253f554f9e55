#pragma once

namespace engine {
class Engine;
}

namespace Match3 {

// What the player feels on a phone: a short buzz when a special piece is
// made or goes off, a longer one when a level is won. The Sound switch turns
// them off with the sounds.
enum class BuzzFor { SpecialMade, SpecialFired, LevelWon };

void Buzz(engine::Engine& engine, BuzzFor moment);

}  // namespace Match3
