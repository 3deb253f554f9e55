#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/sdl/draw_command.h"

namespace sdl {

// Turned and stretched copies made once and copied plainly after, for a
// software renderer, which turns or smoothly stretches a picture by making a
// new surface on every copy. A picture that sways back and forth (the
// hedgehog) comes back to the same few angles (see `SnapTurn`), and each
// costs one turn, not one a frame.
//
// A smaller turn is kept once it is asked for a second time: what turns on
// and on (a burst's particles) costs nothing more than its own turn. A large
// copy (a callout's glow growing and turning, then fading) is kept after the
// frame it is first drawn in, in that frame's spare time (`KeepQueued`): the
// glow comes back at the same sizes and angles with the next callout, and its
// frames then blend a kept picture instead of stretching and turning one.
// The copies are the renderer's own turn or stretch onto a clear texture,
// drawn with the command's tint and blending: the same pixels as the copy
// itself. The hedgehog's sway keeps about 2-3 MB, a callout's glow most of the rest.
class TurnedCopies {
public:
  // Kept copies beyond this many bytes go, the least recently drawn first.
  static constexpr size_t kBudgetBytes = size_t{10} << 20;

  explicit TurnedCopies(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TurnedCopies();
  TurnedCopies(const TurnedCopies&) = delete;
  TurnedCopies& operator=(const TurnedCopies&) = delete;

  // Draws a blended, turned or stretched command from its kept copy, making
  // the copy if a smaller one was seen before; false when the caller is to
  // draw it itself. `area` is what the output is clipped to.
  bool Draw(const DrawCommand& command, const SDL_Rect& area);
  void EndFrame() { ++frame_; }
  // Keeps the large copies the frame just painted drew as they came, for
  // about `withinMs` (the frame's spare time, once it is shown). Their
  // textures must still be those the frame drew.
  void KeepQueued(double withinMs);
  size_t Bytes() const { return bytes_; }

  // What makes two turned copies the same pixels wherever they go.
  struct Key {
    std::uint64_t textureId;
    float w, h, fracX, fracY, angle, pivotX, pivotY;
    int flip;
    bool ownPivot;
    bool stretched;  // sized by the copy's whole pixels, unturned
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };

private:
  struct Kept {
    SDL_Texture* texture;
    SDL_FPoint offset;  // of the command's rectangle within the copy
    int w, h;
    std::uint64_t lastDrawn;
  };
  using KeptCopies = std::unordered_map<Key, Kept, KeyHash>;
  // The command's copy made and kept; end() when it is not.
  KeptCopies::iterator Keep(const Key& key, const DrawCommand& command);
  bool Make(const DrawCommand& command, Kept* kept);
  void KeepWithinBudget();

  SDL_Renderer* renderer_;
  KeptCopies kept_;
  std::vector<std::pair<Key, DrawCommand>> queued_;       // to keep after the frame
  std::unordered_map<Key, std::uint64_t, KeyHash> seen_;  // turns asked for once, when
  size_t bytes_ = 0;
  std::uint64_t frame_ = 0;
};

}  // namespace sdl
