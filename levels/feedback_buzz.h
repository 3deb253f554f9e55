#pragma once

#include "board/feedback.h"

namespace engine {
class Engine;
}

namespace Match3 {

// What the player feels on a phone: a short buzz when a special piece is
// made or goes off, a longer one when a level is won; nothing for the other
// moments. The Sound switch turns them off with the sounds.
void BuzzFor(engine::Engine& engine, FeedbackEvent event);

}  // namespace Match3
