#include "platform/sdl/texture_store.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/sdl/offscreen_canvas.h"

namespace {

// Pixels of side x side, 4 bytes each, for the store to take.
SDL_Surface* Square(int side) {
  return SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
}

sdl::PictureKey Picture(const std::string& name) { return {name, 1024, 1024, false}; }

// Pictures and texts share one budget. Past it, what rests goes least
// recently drawn first; what is kept ready, or was drawn within the last
// second, stays however far over the budget the store is.
TEST(TextureStore, DropsWhatRestsBeyondItsOneBudgetLeastRecentlyDrawnFirst) {
  std::string error;
  auto canvas = sdl::OffscreenCanvas::Make(64, 64, &error);
  ASSERT_TRUE(canvas) << error;
  sdl::TextureStore store(canvas->Renderer());
  store.FitOutput(64, 64);
  ASSERT_EQ(store.BudgetBytes(), sdl::TextureStore::kLeastBudgetBytes);
  const std::int64_t fourMegabytes = 4 << 20;
  ASSERT_EQ(store.BudgetBytes(), 4 * fourMegabytes);

  // Six of 4 MB, one frame apart: the first kept ready, the last drawn on.
  const sdl::TextKey text{"Level 1", "sans", 1024};
  const sdl::TextureStore::Key keys[] = {Picture("kept"),  Picture("oldest"),
                                         Picture("older"), text,
                                         Picture("newer"), Picture("drawn")};
  for (const auto& key : keys) {
    store.Put(key, Square(1024), true, false);
    store.EndFrame();
  }
  EXPECT_EQ(store.HeldBytes(), 6 * fourMegabytes);
  store.KeepReady({Picture("kept")}, {});
  for (std::uint64_t i = 0; i <= sdl::TextureStore::kOnScreenFrames; ++i) {
    ASSERT_TRUE(store.Find(Picture("drawn")));
    store.EndFrame();
  }
  EXPECT_TRUE(store.Holds(Picture("kept")));
  EXPECT_FALSE(store.Holds(Picture("oldest")));
  EXPECT_FALSE(store.Holds(Picture("older")));
  EXPECT_TRUE(store.Holds(text));
  EXPECT_TRUE(store.Holds(Picture("newer")));
  EXPECT_TRUE(store.Holds(Picture("drawn")));
  EXPECT_EQ(store.HeldBytes(), store.BudgetBytes());

  // A larger output has a larger budget: a number of screenfuls.
  store.FitOutput(1080, 1920);
  EXPECT_EQ(store.BudgetBytes(), sdl::TextureStore::kBudgetScreens * 4 * 1080 * 1920);
}

}  // namespace
