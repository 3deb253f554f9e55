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
  while (!recentLowest_.empty() && recentLowest_.back().second >= changed) recentLowest_.pop_back();
  if (changed != INT_MAX) recentLowest_.emplace_back(frame_, changed);
  while (!recentLowest_.empty() && recentLowest_.front().first + kRiseFrames <= frame_)
    recentLowest_.pop_front();
  if (!known_) {
    if (changed == INT_MAX) return;  // nothing moved yet: nothing to learn from
    known_ = true;
    line_ = changed;
    setAt_ = frame_;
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
      setAt_ = frame_;
    }
    return;
  }
  // Nothing under a higher order changed for a long while: the line rises to
  // it. With nothing changed at all it stays, rather than keep everything.
  if (frame_ - setAt_ >= kRiseFrames && !recentLowest_.empty() &&
      recentLowest_.front().second > line_) {
    line_ = recentLowest_.front().second;
    setAt_ = frame_;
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
