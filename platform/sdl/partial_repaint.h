#pragma once

#include <SDL.h>

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/sdl/draw_command.h"
#include "platform/sdl/turned_copies.h"

namespace sdl {

// Paints a frame onto an output that still holds the frame before (a software
// renderer's surface): only where the commands differ from the last frame's
// is the picture painted again, so a frame where a few pieces move costs
// those pieces' areas, not the whole screen.
//
// A point outside every changed area is covered by the same commands in the
// same order as before, so it keeps its pixel; inside a changed area
// everything is painted again, clipped to it, and comes out as a whole
// painting would. Stretched and turned copies are never cut by an area's edge:
// the area grows to hold them.
class PartialRepaint {
public:
  explicit PartialRepaint(SDL_Renderer* renderer) : renderer_(renderer), turned_(renderer) {}

  void Draw(std::span<const DrawCommand> commands, const SDL_Rect& screen, SDL_Color background);
  // The output lost its pixels (a window shown again): the next Draw paints all.
  void Forget() {
    previous_.clear();
    painted_ = false;
  }
  // Called once the frame is shown: spends about `withinMs` keeping copies
  // of the large turns and stretches it drew.
  void AfterFrame(double withinMs) { turned_.KeepQueued(withinMs); }
  // How many commands the last Draw left as they were on the output.
  size_t Kept() const { return kept_; }

private:
  void FindChanges(std::span<const DrawCommand> commands);
  void HoldWholeCopies(std::span<const DrawCommand> commands);
  void Paint(std::span<const DrawCommand> commands, const SDL_Rect& area);

  SDL_Renderer* renderer_;
  TurnedCopies turned_;
  std::vector<DrawCommand> previous_;
  std::vector<SDL_Rect> previousBoxes_;
  std::vector<SDL_Rect> boxes_;    // of this frame's commands
  std::vector<SDL_Rect> changed_;  // areas to paint again
  std::unordered_map<std::uint64_t, std::vector<size_t>> previousByTexture_;
  std::vector<bool> matched_;
  SDL_Rect screen_{};
  SDL_Color background_{};
  bool painted_ = false;
  size_t kept_ = 0;
};

// The output pixels a command may touch: its rectangle, turned about its
// pivot when it is turned, with a pixel's margin for the turn's edges.
SDL_Rect BoxOf(const DrawCommand& command);

}  // namespace sdl
