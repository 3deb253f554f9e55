#include "platform/sdl/partial_repaint.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/offscreen_canvas.h"
#include "platform/sdl/turned_copies.h"

// Frames painted in parts over the frame before against the same frames
// painted whole, on a small canvas with a wall (opaque) and dots (half clear)
// moving over, under and beside it.
namespace {

using sdl::DrawCommand;

constexpr int kW = 64, kH = 48;
constexpr SDL_Color kBackground{20, 30, 40, 255};

struct Canvas {
  std::unique_ptr<sdl::OffscreenCanvas> canvas;
  SDL_Texture* wall = nullptr;
  SDL_Texture* dot = nullptr;
  SDL_Texture* bar = nullptr;  // half clear, large enough for its turns to be kept

  Canvas() {
    std::string error;
    canvas = sdl::OffscreenCanvas::Make(kW, kH, &error);
    EXPECT_TRUE(canvas) << error;
    wall = Texture(30, 20, 0xff3080c0);
    dot = Texture(8, 8, 0x80e0c020);
    bar = Texture(34, 32, 0xa040e080);
  }
  ~Canvas() {
    SDL_DestroyTexture(wall);
    SDL_DestroyTexture(dot);
    SDL_DestroyTexture(bar);
  }
  // A texture of one colour with a darker left column, so a copy off by a
  // pixel shows.
  SDL_Texture* Texture(int w, int h, Uint32 argb) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, argb);
    const SDL_Rect edge{0, 0, 1, h};
    SDL_FillRect(s, &edge, argb & 0xff404040);
    SDL_Texture* t = SDL_CreateTextureFromSurface(canvas->Renderer(), s);
    SDL_FreeSurface(s);
    return t;
  }
  bool Same(const Canvas& other) const {
    SDL_Surface* a = canvas->Pixels();
    SDL_Surface* b = other.canvas->Pixels();
    for (int row = 0; row < kH; ++row)
      if (std::memcmp(static_cast<Uint8*>(a->pixels) + row * a->pitch,
                      static_cast<Uint8*>(b->pixels) + row * b->pitch, kW * 4) != 0)
        return false;
    return true;
  }
};

// What a frame draws, as where each copy goes; the textures are the canvas's.
struct Copy {
  bool wall;
  SDL_FRect dst;
  float angle = 0;
  bool bar = false;  // the bar, tinted, in place of the dot
};

std::vector<DrawCommand> Commands(const Canvas& c, const std::vector<Copy>& copies) {
  std::vector<DrawCommand> out;
  for (const Copy& copy : copies) {
    DrawCommand d;
    d.texture = copy.wall ? c.wall : c.dot;
    d.textureId = copy.wall ? 1 : 2;
    d.dst = copy.dst;
    d.angle = copy.angle;
    d.blend = !copy.wall;
    if (copy.bar) {
      d.texture = c.bar;
      d.textureId = 3;
      d.tint = {230, 180, 90, 200};
      d.stretched = copy.dst.w != 34 || copy.dst.h != 32;
    }
    out.push_back(d);
  }
  return out;
}

TEST(PartialRepaint, FramesPaintedInPartsMatchWholePaintings) {
  struct Case {
    const char* what;
    std::function<std::vector<Copy>(int frame)> frame;
  };
  const float wallW = 30, wallH = 20;
  const Case cases[] = {
      {"a dot moves over the wall, one lies under it",
       [&](int f) {
         return std::vector<Copy>{{false, {14, 14, 8, 8}},
                                  {true, {10, 10, wallW, wallH}},
                                  {false, {static_cast<float>(4 + f), 12, 8, 8}}};
       }},
      {"the wall moves off the dot it hid",
       [&](int f) {
         return std::vector<Copy>{{false, {14, 14, 8, 8}},
                                  {true, {static_cast<float>(10 + f), 10, wallW, wallH}},
                                  {false, {50, 30, 8, 8}}};
       }},
      {"a dot moves under a turned wall",
       [&](int f) {
         return std::vector<Copy>{{false, {9, 9, 8, 8}},
                                  {true, {10, 10, wallW, wallH}, 20},
                                  {false, {static_cast<float>(12 + f / 2), 16, 8, 8}}};
       }},
      {"a tinted bar sways back and forth, now and then stretched, as a dot passes",
       [&](int f) {
         const float sway[] = {0, 3, 6.5f, 3, 0, -3, -6.5f, -3};
         const float w = f / 8 % 2 ? 38 : 34;
         return std::vector<Copy>{{true, {0, 0, wallW, wallH}},
                                  {false, {static_cast<float>(2 + f), 20, 8, 8}},
                                  {false, {14, 8, w, 32}, sway[f % 8], true}};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Canvas parts, whole;
    sdl::PartialRepaint repaint(parts.canvas->Renderer());
    size_t kept = 0;
    for (int f = 0; f < 24; ++f) {
      const std::vector<Copy> copies = c.frame(f);
      repaint.Draw(Commands(parts, copies), {0, 0, kW, kH}, kBackground);
      kept += repaint.Kept();
      sdl::PartialRepaint fresh(whole.canvas->Renderer());
      fresh.Draw(Commands(whole, copies), {0, 0, kW, kH}, kBackground);
      ASSERT_TRUE(parts.Same(whole)) << "frame " << f;
    }
    EXPECT_GT(kept, 0u);
  }
}

// A turn drawn from its kept copy puts down the pixels the turn itself does,
// over what lies under it, wherever it goes.
TEST(TurnedCopies, KeptTurnsDrawTheTurnsOwnPixels) {
  Canvas kept, direct;
  sdl::TurnedCopies turned(kept.canvas->Renderer());
  const std::vector<Copy> scene{{true, {10, 10, 30, 20}}, {false, {6, 6, 34, 32}, -17, true}};
  std::vector<DrawCommand> mine = Commands(kept, scene), theirs = Commands(direct, scene);
  for (int f = 0; f < 4; ++f) {
    SCOPED_TRACE(f);
    for (std::vector<DrawCommand>* frame : {&mine, &theirs}) (*frame)[1].dst.x = 6.0f + f * 3;
    Issue(kept.canvas->Renderer(), mine[0]);
    if (!turned.Draw(mine[1])) Issue(kept.canvas->Renderer(), mine[1]);
    turned.EndFrame();
    for (const DrawCommand& d : theirs) Issue(direct.canvas->Renderer(), d);
    SDL_RenderFlush(kept.canvas->Renderer());
    SDL_RenderFlush(direct.canvas->Renderer());
    ASSERT_TRUE(kept.Same(direct));
  }
  EXPECT_GT(turned.Bytes(), 0u);  // the turn was kept after it was first asked for
}

}  // namespace
