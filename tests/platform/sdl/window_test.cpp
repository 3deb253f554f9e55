/*
 * Opens a real GameWindow, pushes made-up SDL events onto the queue and checks what TakeInput
 * reports. A call reports what came since the call before, so the queue is emptied once after
 * opening and each group of events is pushed and taken before the next.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/common/content_folders.h"
#include "platform/sdl/game_window.h"
#include "tests/platform/sdl/desktop_fixture.h"

namespace {

// The union is zeroed first, so fields the test does not set hold zero, not leftover memory.
SDL_Event WindowEvent(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = id;
  return e;
}

SDL_Event Key(SDL_Keycode key) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  return e;
}

SDL_Event Type(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

SDL_Event MousePress(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// The window holds no game: it hands out what it heard, as it came, and the
// program makes of it the engine's input.
TEST(Window, HandsOutWhatItHeardAsItCame) {
  // The engine only lends its content folders and log here; declared before the window, it is
  // destroyed after it.
  auto e = sdl_test::LoadScene("Looks");
  ASSERT_TRUE(e);
  sdl::WindowSetup setup;
  setup.resizable = false;
  setup.prepareArt = false;
  std::string error;
  auto window = sdl::GameWindow::Open(setup, app::ContentFoldersOf(*e), e->GetLog(), &error);
  ASSERT_TRUE(window) << error;
  window->TakeInput();  // what opening the window queued

  struct Case {
    const char* what;
    std::vector<SDL_Event> events;
    std::vector<SDL_Keycode> keys;
    bool hidden, closed;
  };
  // The order matters too: the closed case follows three hidden ones and expects hidden to be
  // false, so the flag must not linger from one call to the next. Its key, pushed before the quit,
  // must still be handed out.
  const Case cases[] = {
      {"nothing", {}, {}, false, false},
      {"two keys", {Key(SDLK_SPACE), Key(SDLK_RIGHT)}, {SDLK_SPACE, SDLK_RIGHT}, false, false},
      {"hidden", {WindowEvent(SDL_WINDOWEVENT_HIDDEN)}, {}, true, false},
      {"minimised", {WindowEvent(SDL_WINDOWEVENT_MINIMIZED)}, {}, true, false},
      {"sent to the background", {Type(SDL_APP_WILLENTERBACKGROUND)}, {}, true, false},
      {"closed", {Key(SDLK_n), Type(SDL_QUIT)}, {SDLK_n}, false, true},
  };
  for (const Case& c : cases) {
    // Copied because the cases are const and SDL_PushEvent wants a pointer it may write through.
    for (SDL_Event event : c.events) SDL_PushEvent(&event);
    const sdl::WindowInput heard = window->TakeInput();
    EXPECT_EQ(heard.keys, c.keys) << c.what;
    EXPECT_EQ(heard.hidden, c.hidden) << c.what;
    EXPECT_EQ(heard.closed, c.closed) << c.what;
    EXPECT_TRUE(heard.pointer.empty()) << c.what;
  }

  // A press, in view pixels, and the real time since the last frame's input.
  const sdl::ViewLayout& layout = window->Layout();
  SDL_Event press = MousePress(100, 200);
  SDL_PushEvent(&press);
  // Only a lower bound can be checked afterwards: 20 ms is at least 0.02 s, but a busy machine may
  // sleep longer.
  SDL_Delay(20);
  const sdl::WindowInput heard = window->TakeInput();
  EXPECT_GE(heard.seconds, 0.02);
  EXPECT_EQ(heard.view.x, layout.view.x);
  EXPECT_EQ(heard.view.y, layout.view.y);
  ASSERT_EQ(heard.pointer.size(), 1u);
  // The expected point comes from the window's own layout, so the test holds for whatever size and
  // offset the view was given; half a pixel is left for rounding.
  const engine::Vec2 expected = layout.WindowToView({100, 200});
  EXPECT_EQ(heard.pointer[0].kind, engine::PointerEvent::Kind::Down);
  EXPECT_NEAR(heard.pointer[0].screen.x, expected.x, 0.5f);
  EXPECT_NEAR(heard.pointer[0].screen.y, expected.y, 0.5f);
}

}  // namespace
