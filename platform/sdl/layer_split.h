#pragma once

#include <climits>
#include <cstdint>
#include <deque>
#include <span>
#include <utility>
#include <vector>

#include "platform/sdl/draw_command.h"

namespace sdl {

// Chooses which of a frame's commands go into the kept layer: the leading
// ones, below the lowest sort order that keeps changing (the board's tiles
// and borders under the pieces, while the pieces move). A change below that
// line now and then (an obstacle breaking) is painted into the layer where it
// is; only changes there on several frames in a row move the line down. The
// line rises again once nothing under its new height has changed for a while,
// so a moment of stillness does not make the layer swallow the pieces and
// give them back at the next move.
class LayerSplit {
public:
  // How many leading commands of this frame the layer holds.
  size_t Choose(std::span<const DrawCommand> commands);
  // Starts learning again (a new output, a window shown again).
  void Forget();

  // Changes below the line on this many frames within kSinkFrames move it down.
  static constexpr int kHitsToSink = 3;
  static constexpr std::uint64_t kSinkFrames = 30;
  // Frames of no change below a height before the line rises to it.
  static constexpr std::uint64_t kRiseFrames = 600;

private:
  void Learn(int changedOrder);

  std::vector<DrawCommand> previous_;
  bool seen_ = false;   // a frame before this one is known
  bool known_ = false;  // the line is set
  int line_ = INT_MAX;  // commands below this sort order are kept
  std::uint64_t frame_ = 0;
  std::uint64_t hitFrames_[kHitsToSink] = {};
  int hitOrders_[kHitsToSink] = {};
  int hits_ = 0;
  std::uint64_t setAt_ = 0;  // the frame the line last moved
  // The lowest changed order of the last kRiseFrames frames: (frame, order),
  // each order lower than every later one.
  std::deque<std::pair<std::uint64_t, int>> recentLowest_;
};

}  // namespace sdl
