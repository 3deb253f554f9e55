#include "platform/sdl/layer_split.h"

#include <algorithm>

namespace sdl {

namespace {

// The sort order of the first command that differs from the frame before,
// INT_MAX when none does.
int FirstChangedOrder(std::span<const DrawCommand> now, const std::vector<DrawCommand>& before) {
  const size_t common = std::min(now.size(), before.size());
  for (size_t i = 0; i < common; ++i)
    if (!(now[i] == before[i])) return std::min(now[i].sortOrder, before[i].sortOrder);
  if (now.size() > common) return now[common].sortOrder;
  if (before.size() > common) return before[common].sortOrder;
  return INT_MAX;
}

}  // namespace

void LayerSplit::Learn(int changed) {
  ++frame_;
  lowestSinceRise_ = std::min(lowestSinceRise_, changed);
  if (!known_) {
    if (changed == INT_MAX) return;  // nothing moved yet: nothing to learn from
    known_ = true;
    line_ = changed;
    riseFrom_ = frame_;
    lowestSinceRise_ = INT_MAX;
    return;
  }
  if (changed < line_) {
    // The oldest of the last few changes below the line, if recent, moves it.
    hitFrames_[hits_ % kHitsToSink] = frame_;
    hitOrders_[hits_ % kHitsToSink] = changed;
    ++hits_;
    const std::uint64_t oldest = hitFrames_[hits_ % kHitsToSink];
    if (hits_ >= kHitsToSink && frame_ - oldest < kSinkFrames) {
      line_ = *std::min_element(hitOrders_, hitOrders_ + kHitsToSink);
      hits_ = 0;
      riseFrom_ = frame_;
      lowestSinceRise_ = INT_MAX;
    }
    return;
  }
  if (frame_ - riseFrom_ >= kRiseFrames) {
    // Everything still: the line stays where it is rather than keep all.
    if (lowestSinceRise_ != INT_MAX) line_ = std::max(line_, lowestSinceRise_);
    riseFrom_ = frame_;
    lowestSinceRise_ = INT_MAX;
  }
}

size_t LayerSplit::Choose(std::span<const DrawCommand> commands) {
  if (seen_) Learn(FirstChangedOrder(commands, previous_));
  seen_ = true;
  previous_.assign(commands.begin(), commands.end());
  if (!known_) return 0;
  size_t kept = 0;
  while (kept < commands.size() && commands[kept].sortOrder < line_) ++kept;
  return kept;
}

void LayerSplit::Forget() { *this = LayerSplit(); }

}  // namespace sdl
