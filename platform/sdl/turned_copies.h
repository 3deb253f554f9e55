#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/sdl/draw_command.h"

namespace sdl {

// Turned and mirrored copies, made once and kept, for SDL's software
// renderer: it turns a picture anew at every copy (a smooth turn of the
// hedgehog costs some ten plain copies of it), while the game's turns come
// back to the same few angles (a wiggle in steps of a third of a degree).
//
// The software renderer turns a copy into a picture of its own, transparent
// around the turned one, and blends that onto the output with the copy's tint.
// That turned picture is captured here, exactly, by copying the turn into a
// cleared texture without blending; a frame then draws the captured texture
// as a plain copy with the same tint, which blends the very same pixels onto
// the output, and can be cut by a repainted area like any plain copy.
// A small turn is captured the second time it is drawn, so sparks spinning at
// angles that never come back cost nothing more. A large one is captured
// after the frame it is first drawn in (CaptureSeen), in the frame's spare
// time: a capture costs more than the turn it replaces, so a glow growing
// through sizes it shows once would otherwise pay for each of them twice.
class TurnedCopies {
public:
  explicit TurnedCopies(SDL_Renderer* renderer, size_t mostBytes = kMostBytes)
      : renderer_(renderer), mostBytes_(mostBytes) {}
  ~TurnedCopies();
  TurnedCopies(const TurnedCopies&) = delete;
  TurnedCopies& operator=(const TurnedCopies&) = delete;

  // Replaces each turned or mirrored copy that has a captured turn by the
  // plain copy of it.
  void Replace(std::vector<DrawCommand>* commands);
  // Forgets turns not drawn for a while; call once per painted frame.
  void EndFrame();
  // Captures the large copies the last frame drew for the first time, for
  // about `withinMs` (the frame's spare time, after it is shown). To make room
  // it lets go the turns drawn longest ago, never those of the last frame.
  void CaptureSeen(double withinMs);

  // How many turns are captured.
  size_t Captured() const { return captured_; }

  // Turns not drawn for this many frames (ten seconds: an effect comes back
  // with the next special piece) are let go; they hold at most this many bytes.
  static constexpr std::uint64_t kKeepFrames = 600;
  static constexpr size_t kMostBytes = 32u << 20;
  // A copy this large is captured right after the frame it is first drawn
  // in: a glow's growth comes back whole with the next one, and a spark this
  // big is rare. One larger than a third of a phone's screen (a card or shade
  // growing over the board) is captured the second time, as a small one: its
  // sizes would fill the captures' budget in a few frames.
  static constexpr int kCaptureAfterFrame = 64 * 64;
  static constexpr int kLargestAfterFrame = 540 * 960 / 3;
  static constexpr std::uint64_t kSweepEvery = 30;

private:
  // What the software renderer's turned picture is made from: the picture,
  // the copy's whole-pixel size, the turn as the renderer holds it (sine and
  // cosine in 16.16 fixed point, or a quarter turn), where the turned picture
  // lies against the copy's corner, the pivot and the mirroring. Angles a
  // hair apart (a third of a degree reached by adding floats) make the same.
  using Key =
      std::tuple<std::uint64_t, int, int, int, int, int, int, int, int, float, float, int, int>;
  static Key KeyOf(const DrawCommand& c);
  static constexpr int kStretchedOnly = -2;  // in place of the quarter turns
  struct Turn {
    SDL_Texture* texture = nullptr;  // null: seen once, not captured yet
    std::uint64_t id = 0;
    SDL_Rect box{};  // where it lies relative to the copy's whole-pixel corner
    std::uint64_t lastUsed = 0;
  };
  static bool Cacheable(const DrawCommand& c);
  bool Capture(const DrawCommand& c, Turn* turn);
  // Lets go turns not drawn on the last frame, the longest unused first,
  // until `bytes` more fit.
  bool MakeRoom(size_t bytes);
  void Drop(Turn* turn);

  SDL_Renderer* renderer_;
  size_t mostBytes_;
  std::map<Key, Turn> turns_;  // captured, or seen once
  // The last frame's large copies drawn for the first time, to capture after it.
  std::vector<std::pair<Key, DrawCommand>> seen_;
  size_t captured_ = 0;
  size_t bytes_ = 0;
  std::uint64_t frame_ = 0;
};

}  // namespace sdl
