#include "platform/sdl/turned_copies.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/sdl/offscreen_canvas.h"
#include "platform/sdl/partial_repaint.h"

// Turned and mirrored copies drawn from a captured turn land on the very
// pixels the software renderer's own turn gives, whatever lies under them.
namespace {

struct Canvas {
  std::unique_ptr<sdl::OffscreenCanvas> canvas;
  SDL_Texture* picture = nullptr;
  explicit Canvas(SDL_ScaleMode scale) {
    std::string error;
    canvas = sdl::OffscreenCanvas::Make(160, 160, &error);
    EXPECT_TRUE(canvas) << error;
    // A picture of every alpha, fully clear and opaque pixels among them.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 37, 23, 32, sdl::kCanvasFormat);
    auto* p = static_cast<Uint32*>(s->pixels);
    for (int i = 0; i < 37 * 23; ++i)
      p[i] =
          (static_cast<Uint32>(i * 47 % 256) << 24) | (static_cast<Uint32>(i) * 2654435761u >> 8);
    picture = SDL_CreateTextureFromSurface(canvas->Renderer(), s);
    SDL_FreeSurface(s);
    SDL_SetTextureScaleMode(picture, scale);
  }
  // Something to blend onto.
  void Ground() {
    SDL_Renderer* r = canvas->Renderer();
    for (int y = 0; y < 160; y += 8)
      for (int x = 0; x < 160; x += 8) {
        SDL_SetRenderDrawColor(r, static_cast<Uint8>(x), static_cast<Uint8>(y),
                               static_cast<Uint8>(x ^ y), 255);
        const SDL_Rect cell{x, y, 8, 8};
        SDL_RenderFillRect(r, &cell);
      }
  }
  std::vector<Uint32> Pixels() const {
    SDL_Surface* s = canvas->Pixels();
    const auto* p = static_cast<const Uint32*>(s->pixels);
    return std::vector<Uint32>(p, p + 160 * 160);
  }
};

// Draws `d` onto the ground of both canvases: as it is on `direct`, through
// the captured turns on `kept`; returns what `kept` drew.
sdl::DrawCommand DrawBothWays(Canvas& direct, Canvas& kept, sdl::TurnedCopies& turns,
                              sdl::DrawCommand d) {
  d.texture = direct.picture;
  direct.Ground();
  sdl::Issue(direct.canvas->Renderer(), d);
  d.texture = kept.picture;
  std::vector<sdl::DrawCommand> frame{d};
  turns.Replace(&frame);
  kept.Ground();
  sdl::Issue(kept.canvas->Renderer(), frame[0]);
  return frame[0];
}

TEST(TurnedCopies, ACapturedTurnBlendsTheSamePixelsAsTheRenderersOwn) {
  struct Case {
    float angle, w, h;
    int flip;
    bool ownPivot;
    SDL_Color tint;
  };
  const Case cases[] = {
      {0.1f + 0.1f + 0.1f, 37, 23, SDL_FLIP_NONE, false, {255, 255, 255, 255}},  // a hair off 0.3
      {-1.6666666f, 37, 23, SDL_FLIP_NONE, false, {255, 255, 255, 255}},
      {33.0f, 37, 23, SDL_FLIP_NONE, true, {200, 120, 60, 140}},     // tinted, about its own pivot
      {-120.5f, 52, 30, SDL_FLIP_NONE, false, {255, 255, 255, 59}},  // stretched, faded
      {90.0f, 37, 23, SDL_FLIP_NONE, false, {255, 255, 255, 255}},   // a quarter turn
      {-270.0f, 37, 23, SDL_FLIP_VERTICAL, false, {255, 255, 255, 255}},
      {0.0f, 37, 23, SDL_FLIP_HORIZONTAL, false, {90, 255, 255, 255}},  // mirrored only
      {7.25f, 11, 9, SDL_FLIP_HORIZONTAL, true, {255, 255, 255, 255}},  // shrunk
      {0.0f, 61, 40, SDL_FLIP_NONE, false, {255, 255, 255, 255}},       // stretched only
      {0.0f, 20, 15, SDL_FLIP_NONE, false, {255, 200, 255, 100}},
      {15.0f, 80, 60, SDL_FLIP_NONE, false, {255, 255, 255, 200}},  // large: after its frame
  };
  for (SDL_ScaleMode scale : {SDL_ScaleModeLinear, SDL_ScaleModeNearest})
    for (const Case& c : cases)
      for (const float x : {40.0f, -9.0f, 140.0f}) {  // inside, and over either edge
        SCOPED_TRACE(testing::Message() << c.angle << " " << c.w << "x" << c.h << " flip " << c.flip
                                        << " scale " << scale << " at " << x);
        // A blocky stretch is left to the renderer.
        const bool captured =
            c.angle != 0 || c.flip != SDL_FLIP_NONE || scale == SDL_ScaleModeLinear;
        Canvas direct(scale), kept(scale);
        sdl::TurnedCopies turns(kept.canvas->Renderer());
        for (int round = 0; round < 3; ++round) {  // seen, captured, drawn from the capture
          sdl::DrawCommand d;
          d.textureId = 1;
          d.dst = {x + static_cast<float>(round), 50, c.w, c.h};
          d.angle = c.angle;
          d.flip = c.flip;
          d.ownPivot = c.ownPivot;
          d.pivot = {3.5f, 20.25f};
          d.tint = c.tint;
          d.stretched = c.w != 37 || c.h != 23;
          const sdl::DrawCommand drawn = DrawBothWays(direct, kept, turns, d);
          EXPECT_EQ(drawn.texture != kept.picture, captured && round > 0) << round;
          turns.EndFrame();
          turns.CaptureSeen(1e9);
          // A large one is captured after the frame it first shows in, a small one when drawn
          // again.
          const bool large = c.w * c.h >= sdl::TurnedCopies::kCaptureAfterFrame;
          if (round == 0) {
            EXPECT_EQ(turns.Captured(), captured && large ? 1u : 0u);
          }
          ASSERT_TRUE(direct.Pixels() == kept.Pixels()) << "round " << round;
        }
        EXPECT_EQ(turns.Captured(), captured ? 1u : 0u);
      }
}

// Angles near one another, reached in different ways, share a capture only
// where the renderer turns them alike: a sweep of turns, each drawn both ways.
TEST(TurnedCopies, NearAnglesShareACaptureOnlyWhenTheyTurnAlike) {
  Canvas direct(SDL_ScaleModeLinear), kept(SDL_ScaleModeLinear);
  sdl::TurnedCopies turns(kept.canvas->Renderer());
  std::vector<float> angles;
  float sum = 0;
  for (int i = 0; i < 60; ++i, sum += 1.0f / 3.0f) {
    angles.push_back(sum);  // thirds of a degree added up
    angles.push_back(static_cast<float>(i) / 3.0f);
    angles.push_back(std::nextafter(sum, 1000.0f));
    angles.push_back(-sum);
  }
  for (int i = 0; i < 200; ++i) angles.push_back(static_cast<float>(i * 7919 % 7200) / 10.0f - 360);
  size_t replaced = 0;
  for (int pass = 0; pass < 2; ++pass)
    for (float angle : angles) {
      sdl::DrawCommand d;
      d.textureId = 1;
      d.dst = {60, 60, 37, 23};
      d.angle = angle;
      replaced += DrawBothWays(direct, kept, turns, d).texture != kept.picture;
      ASSERT_TRUE(direct.Pixels() == kept.Pixels()) << angle << " (pass " << pass << ")";
    }
  EXPECT_GT(replaced, angles.size());
}

TEST(TurnedCopies, OnlyBlendedCopiesOnWholePixelsAreCapturedAndUnusedOnesAreLetGo) {
  Canvas kept(SDL_ScaleModeLinear);
  sdl::TurnedCopies turns(kept.canvas->Renderer());
  sdl::DrawCommand d;
  d.texture = kept.picture;
  d.textureId = 1;
  d.dst = {40, 50, 37, 23};
  d.angle = 12;
  sdl::DrawCommand unblended = d, halfPixel = d, plain = d;
  unblended.blend = false;
  halfPixel.dst.x = 40.5f;
  plain.angle = 0;
  for (int round = 0; round < 3; ++round) {
    std::vector<sdl::DrawCommand> frame{unblended, halfPixel, plain, d};
    turns.Replace(&frame);
    EXPECT_EQ(frame[0].angle, 12.0f);
    EXPECT_EQ(frame[1].angle, 12.0f);
    EXPECT_EQ(frame[2].texture, kept.picture);
    turns.EndFrame();
  }
  EXPECT_EQ(turns.Captured(), 1u);
  for (std::uint64_t i = 0; i <= sdl::TurnedCopies::kKeepFrames + sdl::TurnedCopies::kSweepEvery;
       ++i)
    turns.EndFrame();
  EXPECT_EQ(turns.Captured(), 0u);
}

// Captures made after a frame make room by letting go the turns drawn longest
// ago, never one the frame before drew; a turn let go is captured anew after
// it is drawn again.
TEST(TurnedCopies, AFullBudgetLetsGoTheTurnsDrawnLongestAgo) {
  Canvas kept(SDL_ScaleModeLinear);
  auto large = [&](std::uint64_t id) {
    sdl::DrawCommand d;
    d.texture = kept.picture;
    d.textureId = id;
    d.dst = {40, 50, 80, 60};
    d.angle = 15;
    d.stretched = true;
    return d;
  };
  const sdl::DrawCommand a = large(1), b = large(2);
  const SDL_Rect box = sdl::BoxOf(a);
  // Room for one capture only.
  sdl::TurnedCopies turns(kept.canvas->Renderer(),
                          static_cast<size_t>(box.w + 4) * static_cast<size_t>(box.h + 4) * 6);
  auto draw = [&](std::vector<sdl::DrawCommand> frame) {
    turns.Replace(&frame);
    turns.EndFrame();
    turns.CaptureSeen(1e9);
    return frame;
  };
  draw({a});
  EXPECT_EQ(turns.Captured(), 1u);
  EXPECT_NE(draw({a})[0].texture, kept.picture);
  draw({b});  // a was drawn before b's frame: let go for b
  EXPECT_EQ(turns.Captured(), 1u);
  EXPECT_NE(draw({b})[0].texture, kept.picture);
  EXPECT_EQ(draw({a})[0].texture, kept.picture);  // new again, and captured after this frame
  // a is drawn on that frame too: it does not give way to b.
  EXPECT_NE(draw({a, b})[0].texture, kept.picture);
  EXPECT_EQ(turns.Captured(), 1u);
}

}  // namespace
