#include "platform/sdl/window_renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/sdl_libraries.h"

// The window's renderer: the accelerated one where it can be made and draw
// the game, the software one otherwise, and the log line says which.
namespace {

// The destructor's body runs before the members are destroyed, so the window goes while the
// library is still open. gtest's ASSERT macros cannot be used in a constructor, so a failure here
// is only recorded and each test asserts the window itself.
struct Window {
  std::unique_ptr<sdl::SdlLibraries> sdl;
  SDL_Window* window = nullptr;
  Window() {
    std::string error;
    sdl = sdl::SdlLibraries::Open(SDL_INIT_VIDEO, &error);
    EXPECT_TRUE(sdl) << error;
    if (sdl) window = SDL_CreateWindow("test", 0, 0, 54, 96, SDL_WINDOW_HIDDEN);
    EXPECT_TRUE(window) << SDL_GetError();
  }
  ~Window() {
    if (window) SDL_DestroyWindow(window);
  }
};

TEST(WindowRenderer, FallsBackToTheSoftwareOneWhenNoAcceleratedOneCanBeMade) {
  Window w;
  ASSERT_TRUE(w.window);
  std::vector<Uint32> asked;
  auto noGpu = [&](SDL_Window* window, Uint32 flags) -> SDL_Renderer* {
    asked.push_back(flags);
    // The refusal sets SDL's error text because that text has to turn up at the end of the log
    // line.
    if (flags & SDL_RENDERER_ACCELERATED) {
      SDL_SetError("no GPU here");
      return nullptr;
    }
    return SDL_CreateRenderer(window, -1, flags);
  };
  std::string error;
  sdl::WindowRenderer r = sdl::MakeWindowRenderer(w.window, true, true, &error, noGpu);
  ASSERT_TRUE(r.renderer) << error;
  EXPECT_FALSE(r.accelerated);
  EXPECT_EQ(r.name, "software");
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_TRUE(asked[0] & SDL_RENDERER_ACCELERATED);
  EXPECT_TRUE(asked[0] & SDL_RENDERER_PRESENTVSYNC);
  // Compared whole, not by bit: the second request must not carry over the vsync flag from the
  // first.
  EXPECT_EQ(asked[1], Uint32{SDL_RENDERER_SOFTWARE});
  EXPECT_EQ(sdl::RendererLogLine(r),
            "Desktop: drawing with the software renderer (no accelerated renderer: none could be "
            "made: no GPU here)");
  SDL_DestroyRenderer(r.renderer);
}

TEST(WindowRenderer, AWindowNobodySeesGoesStraightToSoftware) {
  Window w;
  ASSERT_TRUE(w.window);
  int calls = 0;
  auto count = [&](SDL_Window* window, Uint32 flags) {
    ++calls;
    return SDL_CreateRenderer(window, -1, flags);
  };
  std::string error;
  sdl::WindowRenderer r = sdl::MakeWindowRenderer(w.window, false, false, &error, count);
  ASSERT_TRUE(r.renderer) << error;
  // A single call shows that no accelerated renderer was even tried.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(sdl::RendererLogLine(r),
            "Desktop: drawing with the software renderer (no accelerated renderer: the window is "
            "not shown)");
  SDL_DestroyRenderer(r.renderer);
}

TEST(WindowRenderer, NeitherRendererSaysWhy) {
  Window w;
  ASSERT_TRUE(w.window);
  auto none = [](SDL_Window*, Uint32) -> SDL_Renderer* {
    SDL_SetError("out of memory");
    return nullptr;
  };
  std::string error;
  // Every request fails here, so the caller gets a null renderer and SDL's last error.
  EXPECT_FALSE(sdl::MakeWindowRenderer(w.window, false, true, &error, none).renderer);
  EXPECT_EQ(error, "cannot draw into the window: out of memory");
  EXPECT_FALSE(sdl::MakeWindowRenderer(nullptr, false, true, &error).renderer);
  EXPECT_EQ(error, "cannot draw into the window: there is no window");
}

}  // namespace
