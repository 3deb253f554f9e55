#pragma once

#include <vector>

#include "engine/components.h"
#include "engine/handle.h"
#include "levels/level_type.h"

namespace engine {
class Engine;
}

namespace Match3 {

// Pieces both in-level displays share.

// Only the picture of `index` stays visible; an index past the end leaves
// none visible.
void ShowOnlyStarPicture(const std::vector<engine::Ref<engine::ImageElement>>& stars, int index);

// The captions under the remaining value and the target for a level kind;
// a kind without captions leaves both as they are. An obstacle count is
// captioned "bubbles remaining" where it counts bubbles alone and
// "obstacles remaining" where stones or boxes count too.
void SetLevelCaptions(engine::TextLabel* remainingSubText, engine::TextLabel* targetSubtext,
                      LevelType type, bool countsOnlyBubbles = true);

// Keeps the best star count of the active scene: writes only a higher one.
void KeepBestStars(engine::Engine& engine, int starCount);

}  // namespace Match3
