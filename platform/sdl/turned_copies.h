#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "platform/sdl/draw_command.h"

namespace sdl {

// Turned copies made once and copied plainly after, for a software renderer,
// which turns a picture by making and turning a new surface on every copy.
// A picture that sways back and forth (the hedgehog) comes back to the same
// few angles (see `SnapTurn`), and each costs one turn, not one a frame.
//
// Only larger pictures drawn at their texture's size are kept, and only once
// a turn is asked for a second time: what turns on and on, or grows as it
// turns (a burst's particles, the hint's pulsing shine), costs nothing more
// than its own turn. The hedgehog's sway keeps about 2-3 MB.
// The copies are the renderer's own turn onto a clear texture, drawn with the
// command's tint and blending: the same pixels as the turned copy itself.
class TurnedCopies {
public:
  // Kept copies beyond this many bytes go, the least recently drawn first.
  static constexpr size_t kBudgetBytes = size_t{4} << 20;

  explicit TurnedCopies(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TurnedCopies();
  TurnedCopies(const TurnedCopies&) = delete;
  TurnedCopies& operator=(const TurnedCopies&) = delete;

  // Draws a turned, blended, unstretched command from its kept copy, making
  // the copy if the command was seen before; false when the caller is to
  // draw it itself.
  bool Draw(const DrawCommand& command);
  void EndFrame() { ++frame_; }
  size_t Bytes() const { return bytes_; }

  // What makes two turned copies the same pixels wherever they go.
  struct Key {
    std::uint64_t textureId;
    float w, h, fracX, fracY, angle, pivotX, pivotY;
    int flip;
    bool ownPivot;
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
  bool Make(const DrawCommand& command, Kept* kept);
  void KeepWithinBudget();

  SDL_Renderer* renderer_;
  std::unordered_map<Key, Kept, KeyHash> kept_;
  std::unordered_map<Key, std::uint64_t, KeyHash> seen_;  // turns asked for once, when
  size_t bytes_ = 0;
  std::uint64_t frame_ = 0;
};

}  // namespace sdl
