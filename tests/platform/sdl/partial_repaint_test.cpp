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

  int w, h;

  explicit Canvas(int width = kW, int height = kH) : w(width), h(height) {
    std::string error;
    canvas = sdl::OffscreenCanvas::Make(w, h, &error);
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
    for (int row = 0; row < h; ++row)
      if (std::memcmp(static_cast<Uint8*>(a->pixels) + row * a->pitch,
                      static_cast<Uint8*>(b->pixels) + row * b->pitch, w * 4) != 0)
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

// A turn or a stretch drawn from its kept copy puts down the pixels the
// renderer's own does, over what lies under it, wherever it goes; a stretch
// growing within a pixel keeps its copy.
TEST(TurnedCopies, KeptCopiesDrawTheRenderersOwnPixels) {
  struct Case {
    const char* what;
    float angle, w, growth;
  };
  const Case cases[] = {{"a turned bar", -17, 34, 0}, {"a stretched bar", 0, 40.2f, 0.25f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Canvas kept, direct;
    sdl::TurnedCopies turned(kept.canvas->Renderer());
    const std::vector<Copy> scene{{true, {10, 10, 30, 20}},
                                  {false, {6, 6, c.w, 32}, c.angle, true}};
    std::vector<DrawCommand> mine = Commands(kept, scene), theirs = Commands(direct, scene);
    for (int f = 0; f < 4; ++f) {
      SCOPED_TRACE(f);
      for (std::vector<DrawCommand>* frame : {&mine, &theirs}) {
        (*frame)[1].dst.x = 6.0f + f * 3;
        (*frame)[1].dst.w = c.w + c.growth * f;
      }
      Issue(kept.canvas->Renderer(), mine[0]);
      if (!turned.Draw(mine[1], {0, 0, kW, kH})) Issue(kept.canvas->Renderer(), mine[1]);
      turned.EndFrame();
      for (const DrawCommand& d : theirs) Issue(direct.canvas->Renderer(), d);
      SDL_RenderFlush(kept.canvas->Renderer());
      SDL_RenderFlush(direct.canvas->Renderer());
      ASSERT_TRUE(kept.Same(direct));
    }
    EXPECT_GT(turned.Bytes(), 0u);  // the copy was kept after it was first asked for
  }
}

// A large glow growing as it turns, then fading, is drawn as it comes the
// first time and kept after that frame: when the same sizes come back, they
// are blended from the kept copies, with the renderer's own pixels.
TEST(TurnedCopies, LargeCopiesAreKeptAfterTheFrameTheyFirstShowIn) {
  constexpr int kSide = 200;
  Canvas kept(kSide, kSide), direct(kSide, kSide);
  sdl::TurnedCopies turned(kept.canvas->Renderer());
  const SDL_Rect all{0, 0, kSide, kSide};
  struct Step {
    float size, angle;
    Uint8 alpha;
  };
  const Step glow[] = {{140, -4, 255}, {150.5f, -2.5f, 255}, {160, 0, 230}, {160.4f, 0, 120}};
  for (int pass = 0; pass < 2; ++pass)
    for (const Step& step : glow) {
      SCOPED_TRACE(testing::Message() << "pass " << pass << ", size " << step.size);
      const std::vector<Copy> scene{{true, {30, 40, 30, 20}},
                                    {false, {20, 20, step.size, step.size}, step.angle, true}};
      std::vector<DrawCommand> mine = Commands(kept, scene), theirs = Commands(direct, scene);
      mine[1].tint.a = theirs[1].tint.a = step.alpha;
      Issue(kept.canvas->Renderer(), mine[0]);
      // (The last step, within a pixel of the one before, takes its copy at once.)
      const bool fromKept = turned.Draw(mine[1], all);
      EXPECT_TRUE(fromKept || pass == 0);
      if (!fromKept) Issue(kept.canvas->Renderer(), mine[1]);
      turned.EndFrame();
      turned.KeepQueued(1e9);
      for (const DrawCommand& d : theirs) Issue(direct.canvas->Renderer(), d);
      SDL_RenderFlush(kept.canvas->Renderer());
      SDL_RenderFlush(direct.canvas->Renderer());
      ASSERT_TRUE(kept.Same(direct));
    }
}

}  // namespace
