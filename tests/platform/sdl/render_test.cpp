#include <gtest/gtest.h>

#include "board/game_grid.h"
#include "tests/platform/sdl/desktop_fixture.h"

namespace {

using sdl_test::Near;
using sdl_test::ViewPixel;

const SDL_Color kBackground{51, 77, 204, 255};

TEST(Render, PicturesTextsAndLooksLandWhereTheSceneHasThem) {
  auto e = sdl_test::LoadScene("Looks");
  for (int i = 0; i < 120; ++i) e->Step(1.0f / 60);  // the animation and the burst are over
  auto pic = sdl_test::Draw(*e);
  auto at = [&](float x, float y) {
    const SDL_Point p = ViewPixel(*e, {x, y});
    return pic.At(p.x, p.y);
  };
  EXPECT_TRUE(Near(at(4.3f, -7.8f), kBackground));
  EXPECT_TRUE(Near(at(-2.3f, 5.8f), {255, 0, 0, 255}));  // tinted red
  EXPECT_TRUE(Near(at(-0.5f, 5), {0, 255, 0, 255}));     // higher sort order on top
  EXPECT_TRUE(Near(at(-3, 5), {255, 255, 0, 255}));      // same order, later in the scene
  EXPECT_TRUE(Near(at(-3, 3), kBackground));             // inactive
  EXPECT_TRUE(Near(at(-1, 3), kBackground));             // invisible
  const SDL_Color grey = at(2.5f, 5);
  EXPECT_TRUE(grey.r == grey.g && grey.g == grey.b && grey.r > 40)
      << int(grey.r) << "," << int(grey.g);

  // "HELLO", centred at (0, -4), one unit (60 pixels) high.
  const SDL_Point hello = ViewPixel(*e, {0, -4});
  EXPECT_GT(pic.CountUnlike(hello.x - 90, hello.y - 25, hello.x + 90, hello.y + 25, kBackground),
            500);
  EXPECT_EQ(pic.CountUnlike(0, hello.y - 25, hello.x - 130, hello.y + 25, kBackground), 0);
  EXPECT_EQ(pic.CountUnlike(hello.x + 130, hello.y - 25, 540, hello.y + 25, kBackground), 0);
  // "LEFT" begins at its anchor, (-4, -6).
  const SDL_Point left = ViewPixel(*e, {-4, -6});
  EXPECT_EQ(pic.CountUnlike(0, left.y - 25, left.x, left.y + 25, kBackground), 0);
  EXPECT_GT(pic.CountUnlike(left.x, left.y - 25, left.x + 60, left.y + 25, kBackground), 200);
}

TEST(Render, AWideOutputDrawsTheSceneBesideTheViewNotBars) {
  auto e = sdl_test::LoadScene("Looks");
  auto pic = sdl_test::Draw(*e, 1080, 960);  // view in the middle half
  EXPECT_TRUE(Near(pic.At(100, 480), kBackground));
  EXPECT_TRUE(Near(pic.At(1000, 480), kBackground));
  EXPECT_TRUE(Near(pic.At(280, 950), kBackground));
  // The red square moves right by the side's width.
  const SDL_Point red = ViewPixel(*e, {-2.3f, 5.8f});
  EXPECT_TRUE(Near(pic.At(red.x + 270, red.y), {255, 0, 0, 255}));
}

// Phones from 9:16 to 9:21, a tablet and a phone on its side: the view takes
// the screen's own shape, the level lays itself out in it, and its scenery
// fills it to the edges, never flat bars.
TEST(Render, EveryScreenShapeIsFilledWithTheScene) {
  if (!sdl_test::GameHasScene("Level01")) GTEST_SKIP();
  struct Screen {
    int w, h;
  };
  const Screen screens[] = {{390, 844}, {360, 800}, {768, 1024}, {844, 390}};
  for (const Screen& s : screens) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    auto e = sdl_test::LoadScene("Level01", true);
    e->SetScreenSize({static_cast<float>(s.w), static_cast<float>(s.h)});
    for (int i = 0; i < 30; ++i) e->Step(1.0f / 60);
    auto pic = sdl_test::Draw(*e, s.w, s.h);
    const sdl::ViewLayout layout = pic.canvas->Layout();
    EXPECT_NEAR(layout.view.x * layout.scale, static_cast<float>(s.w), 1);
    EXPECT_NEAR(layout.view.y * layout.scale, static_cast<float>(s.h), 1);
    // The top and bottom rows show the scenery, in more than a few colours.
    const SDL_Color corner = pic.At(0, 0);
    EXPECT_GT(pic.CountUnlike(0, 0, s.w, s.h / 10, corner) +
                  pic.CountUnlike(0, s.h - s.h / 10, s.w, s.h, corner),
              100);
    for (int y = 0; y < s.h; y += 7)
      for (int x : {0, s.w / 2, s.w - 1})
        ASSERT_FALSE(Near(pic.At(x, y), {18, 18, 18, 255}, 6)) << x << "," << y;
  }
}

}  // namespace

namespace {

using sdl_test::SamePixels;

TEST(Render, FramesPaintedInPartsMatchAWholePainting) {
  auto e = sdl_test::LoadScene("Looks");
  for (int i = 0; i < 120; ++i) e->Step(1.0f / 60);
  auto kept = sdl_test::Draw(*e);
  const sdl::ViewLayout layout = kept.canvas->Layout();
  for (int i = 0; i < 40; ++i) sdl_test::Redraw(kept, *e, layout);  // everything stood still
  EXPECT_EQ(kept.renderer->LastReusedCount(), kept.renderer->LastCommandCount());
  auto whole = sdl_test::Draw(*e);
  sdl_test::RedrawWhole(whole, *e, layout);
  EXPECT_EQ(whole.renderer->LastReusedCount(), 0u);
  EXPECT_TRUE(SamePixels(kept, whole));

  // Something low in the picture moves: the part painted again must not show
  // it where it was, and what lies over it must be painted over it again.
  e->FindByPath("Square")->SetPosition({-2, 2});
  sdl_test::Redraw(kept, *e, layout);
  EXPECT_GT(kept.renderer->LastReusedCount(), 0u);  // the row of dots below it
  sdl_test::RedrawWhole(whole, *e, layout);
  EXPECT_TRUE(SamePixels(kept, whole));
}

// Frame after frame of moving, turning, growing and fading pictures, texts and
// particles, a level's pieces gliding through a swap and its cascade, the map
// and a tutorial's dialog: painting only what changed gives the very pixels a
// plain painting of every command gives.
TEST(Render, AnimatedFramesPaintedInPartsMatchPlainPaintings) {
  struct Run {
    std::string scene;
    bool game;
    int fromX = -1, fromY = 0, toX = 0, toY = 0;  // a piece dragged onto its neighbour
  };
  // Level05's swap makes a rainbow piece and a cascade.
  for (const Run& run :
       {Run{"Looks", false}, Run{"Level01", true, 3, 3, 4, 3}, Run{"Level05", true, 2, 0, 3, 0},
        Run{"Menu", true}, Run{"Level03a", true}}) {
    SCOPED_TRACE(run.scene);
    if (run.game && !sdl_test::GameHasScene(run.scene)) continue;
    auto e = sdl_test::LoadScene(run.scene, run.game);
    auto parts = sdl_test::Draw(*e);
    auto plain = sdl_test::Draw(*e);
    const sdl::ViewLayout layout = parts.canvas->Layout();
    size_t reused = 0;
    auto* grid =
        run.fromX >= 0 ? e->FindByPath("GameGrid")->GetBehaviour<Match3::GameGrid>() : nullptr;
    for (int frame = 0; frame < 150; ++frame) {
      engine::FrameInput input;
      if (grid && (frame == 10 || frame == 14)) {  // drag a piece onto its neighbour
        const engine::Vec2 cell = frame == 10 ? grid->GetWorldPosition(run.fromX, run.fromY)
                                              : grid->GetWorldPosition(run.toX, run.toY);
        const engine::Vec2 at = e->ActiveCamera()->WorldToScreen({cell.x, cell.y, 0});
        using K = engine::PointerEvent::Kind;
        input.pointer.push_back({frame == 10 ? K::Down : K::Move, at});
        if (frame == 14) input.pointer.push_back({K::Up, at});
      }
      e->Step(input);
      sdl_test::Redraw(parts, *e, layout);
      sdl_test::RedrawWhole(plain, *e, layout);
      reused += parts.renderer->LastReusedCount();
      ASSERT_TRUE(SamePixels(parts, plain)) << "frame " << frame;
    }
    EXPECT_GT(reused, 0u);
  }
}

}  // namespace
