#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/pointer_input.h"
#include "platform/sdl/view_layout.h"

namespace {

using engine::PointerEvent;
using sdl::FitView;
using sdl::ViewLayout;
using K = engine::PointerEvent::Kind;

TEST(ViewLayout, KeepsTheWholePortraitViewVisibleAndMapsThePointerBack) {
  struct Case {
    engine::Vec2 output, window;
    float scale, originX, originY;
  };
  const Case cases[] = {
      {{540, 960}, {540, 960}, 1, 0, 0},      // exact
      {{1080, 960}, {1080, 960}, 1, 270, 0},  // wide: bars left and right
      {{540, 1200}, {540, 1200}, 1, 0, 120},  // tall: bars above and below
      {{1080, 1920}, {540, 960}, 2, 0, 0},    // high-DPI: twice the pixels
      {{270, 480}, {270, 480}, 0.5f, 0, 0},   // small window
  };
  for (const Case& c : cases) {
    const ViewLayout l = FitView({540, 960}, c.output, c.window);
    EXPECT_FLOAT_EQ(l.scale, c.scale);
    EXPECT_FLOAT_EQ(l.originX, c.originX);
    EXPECT_FLOAT_EQ(l.originY, c.originY);
    // The view's centre, clicked in window coordinates, is the view's centre.
    const float perWindow = c.output.x / c.window.x;
    const engine::Vec2 centre = l.ViewToOutput({270, 480});
    const engine::Vec2 back = l.WindowToView({centre.x / perWindow, centre.y / perWindow});
    EXPECT_NEAR(back.x, 270, 0.01);
    EXPECT_NEAR(back.y, 480, 0.01);
  }
}

SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
  } else {
    e.button.x = x;
    e.button.y = y;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
  }
  return e;
}

SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID finger = 1, SDL_TouchID touch = 7) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.x = x;
  e.tfinger.y = y;
  e.tfinger.fingerId = finger;
  e.tfinger.touchId = touch;
  return e;
}

// A window twice as wide as the view needs: the view sits in the middle half.
struct PointerTest : testing::Test {
  ViewLayout layout = FitView({540, 960}, {1080, 960}, {1080, 960});
  sdl::PointerInput input;
  std::vector<PointerEvent> out;
  void Send(const SDL_Event& e) { input.Handle(e, layout, {1080, 960}, &out); }
};

TEST_F(PointerTest, MouseDragBecomesDownMovesUpInViewPixels) {
  Send(Mouse(SDL_MOUSEMOTION, 400, 100));  // hovering: a phone never sees it
  Send(Mouse(SDL_MOUSEBUTTONDOWN, 300, 100));
  Send(Mouse(SDL_MOUSEMOTION, 360, 100));
  Send(Mouse(SDL_MOUSEBUTTONUP, 360, 100));
  Send(Mouse(SDL_MOUSEMOTION, 380, 100));
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].kind, K::Down);
  EXPECT_EQ(out[0].screen, (engine::Vec2{30, 100}));
  EXPECT_EQ(out[1].kind, K::Move);
  EXPECT_EQ(out[1].screen, (engine::Vec2{90, 100}));
  EXPECT_EQ(out[2].kind, K::Up);
}

TEST_F(PointerTest, EachPhysicalPressCountsOnce) {
  // A touch arrives as a finger event and as SDL's stand-in mouse event.
  Send(Finger(SDL_FINGERDOWN, 0.5f, 0.5f));
  Send(Mouse(SDL_MOUSEBUTTONDOWN, 540, 480, SDL_TOUCH_MOUSEID));
  // A second finger, and a click, during the first touch.
  Send(Finger(SDL_FINGERDOWN, 0.6f, 0.5f, 2));
  Send(Mouse(SDL_MOUSEBUTTONDOWN, 600, 480));
  Send(Finger(SDL_FINGERMOTION, 0.6f, 0.5f, 2));
  Send(Finger(SDL_FINGERUP, 0.6f, 0.5f, 2));
  Send(Finger(SDL_FINGERMOTION, 0.55f, 0.5f));
  Send(Mouse(SDL_MOUSEBUTTONUP, 594, 480, SDL_TOUCH_MOUSEID));
  Send(Finger(SDL_FINGERUP, 0.55f, 0.5f));
  // A mouse click that SDL also reports as a touch.
  Send(Finger(SDL_FINGERDOWN, 0.5f, 0.5f, 1, SDL_MOUSE_TOUCHID));
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].kind, K::Down);
  EXPECT_EQ(out[0].screen, (engine::Vec2{270, 480}));
  EXPECT_EQ(out[1].kind, K::Move);
  EXPECT_NEAR(out[1].screen.x, 324, 0.01);
  EXPECT_EQ(out[2].kind, K::Up);
  EXPECT_FALSE(input.Pressed());
}

TEST_F(PointerTest, PressInTheBarsIsIgnoredAndALostWindowEndsThePress) {
  Send(Mouse(SDL_MOUSEBUTTONDOWN, 100, 100));  // left bar
  Send(Mouse(SDL_MOUSEBUTTONUP, 100, 100));
  EXPECT_TRUE(out.empty());
  Send(Mouse(SDL_MOUSEBUTTONDOWN, 500, 100));
  input.Cancel(&out);
  Send(Mouse(SDL_MOUSEBUTTONUP, 500, 100));  // released elsewhere: already ended
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[1].kind, K::Up);
  EXPECT_EQ(out[1].screen, (engine::Vec2{230, 100}));
}

}  // namespace
