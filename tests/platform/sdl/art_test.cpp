#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/common/content_folders.h"
#include "engine/frame_output_builder.h"
#include "platform/sdl/art_forecast.h"
#include "platform/sdl/art_preparer.h"
#include "platform/sdl/art_rasteriser.h"
#include "tests/platform/sdl/desktop_fixture.h"

// Art prepared ahead of need: what a scene will draw is forecast, rasterised
// before it is drawn and kept; the picture stays what it was without it.
namespace {

using Key = sdl::ImageCache::PictureKey;
using Keys = std::set<Key>;

constexpr std::uint32_t kWhite = 0xFFFFFFFF;

sdl::ViewLayout LayoutOf(int w, int h) {
  const engine::Vec2 size{static_cast<float>(w), static_cast<float>(h)};
  return sdl::FitView(sdl::kViewSize, size, size);
}

std::string TestImage(const std::string& name) {
  return std::string(TEST_CONTENT_DIR) + "/images/" + name;
}

sdl::SceneForecast ForecastOf(engine::Engine& e, const std::string& scene) {
  engine::FrameOutput shown, later;
  EXPECT_TRUE(engine::BuildScenePicture(e, e.SceneIndex(scene), &shown, &later));
  sdl::ForecastNotes notes(app::ContentFoldersOf(e));
  return sdl::ForecastOf({e.SceneIndex(scene), shown.camera, shown.items, later.items}, notes);
}

// The backdrop covers the screen, the red dot is tinted, the growing square
// is asked for at its first size only (it never keeps one), and the hidden
// and the far-away dots are not asked for at all among the first frames;
// the hidden dot is wanted later, at rest.
TEST(ArtForecast, ListsThePicturesAScenesFirstFramesAskFor) {
  auto e = sdl_test::LoadScene("Art");
  ASSERT_TRUE(e);
  const sdl::SceneForecast forecast = ForecastOf(*e, "Art");
  EXPECT_EQ(forecast.frames.size(), 1u);
  const std::string square = TestImage("square.svg"), dot = TestImage("dot.svg");
  struct Case {
    int w, h;
    Keys expected;
  };
  const Case cases[] = {
      {540,
       960,
       {{square, 540, 960, false, 0x4D994DFF},
        {dot, 60, 60, false, 0xFF0000FF},
        {square, 60, 60, false, kWhite}}},
      // A phone: the view at 390x693 and the backdrop grown to the screen's
      // height, wider than the screen; one flat colour, it is asked for only
      // as far as the screen shows it.
      {390,
       844,
       {{square, 390, 844, false, 0x4D994DFF},
        {dot, 43, 43, false, 0xFF0000FF},
        {square, 43, 43, false, kWhite}}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(sdl::PicturesFor(forecast, LayoutOf(c.w, c.h), {0, 0, c.w, c.h}), c.expected)
        << c.w << "x" << c.h;
  EXPECT_EQ(sdl::LaterPicturesFor(forecast, LayoutOf(540, 960), {0, 0, 540, 960}),
            Keys({{dot, 120, 120, false, kWhite}}));
}

// A level's forecast, made from its compiled objects before it is loaded,
// names the pictures a play of it draws once it has settled: the board's
// pieces and tiles come from templates and a piece's colours from its
// fields.
TEST(ArtForecast, ALevelsCompiledObjectsNameThePicturesItsPlayDraws) {
  auto e = sdl_test::LoadScene("Level01", true);
  ASSERT_TRUE(e);
  const sdl::SceneForecast forecast = ForecastOf(*e, "Level01");
  const sdl::ViewLayout layout = LayoutOf(540, 960);
  const SDL_Rect screen{0, 0, 540, 960};
  Keys named = sdl::PicturesFor(forecast, layout, screen);
  for (const Key& key : sdl::LaterPicturesFor(forecast, layout, screen)) named.insert(key);
  for (int i = 0; i < 120; ++i) e->Step(1.0f / 60);
  sdl::ForecastNotes notes(app::ContentFoldersOf(*e));
  engine::FrameOutput out;
  engine::BuildPicture(*e, &out);
  sdl::SceneForecast played{e->ActiveSceneIndex(), {notes.Note(out, false)}, {}};
  Keys missing;
  for (const Key& key : sdl::PicturesFor(played, layout, screen))
    if (!named.count(key)) missing.insert(key);
  for (const Key& key : missing)
    ADD_FAILURE() << key.file << " at " << key.width << "x" << key.height;
}

// The game's picture of a scene drawn offscreen, with or without art prepared.
struct Shot {
  std::unique_ptr<engine::Engine> engine;
  sdl_test::Picture picture;
  std::unique_ptr<sdl::ArtPreparer> art;
  std::unique_ptr<engine::FrameOutputBuilder> output;  // as the window's, with previews
  sdl::ViewLayout layout;
  SDL_Rect screen{};

  Shot(const std::string& scene, bool gameContent, int w, int h)
      : engine(sdl_test::LoadScene(scene, gameContent)),
        picture(sdl_test::Draw(*engine, w, h)),
        layout(LayoutOf(w, h)),
        screen{0, 0, w, h} {}
  sdl::ImageCache& Images() { return picture.renderer->Images(); }
  sdl::TextCache& Texts() { return picture.renderer->Texts(); }
  void Prepare(int workers) {
    art = std::make_unique<sdl::ArtPreparer>(Images(), app::ContentFoldersOf(*engine), workers,
                                             &picture.renderer->Texts());
    output = std::make_unique<engine::FrameOutputBuilder>(
        *engine, engine::FrameOutputBuilder::Previews::Yes);
  }
  // Frames as the game's window makes them.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      engine->Step(1.0f / 60);
      sdl_test::Redraw(picture, *engine, layout);
      if (art) art->AfterFrame(output->Build(), layout, screen, 0);
    }
  }
  // The last frame drawn again, as a screenshot is: every picture, even one
  // on the move, at its exact size.
  bool SamePixelsInAScreenshot(Shot& other) {
    sdl_test::Redraw(picture, *engine, layout);
    sdl_test::Redraw(other.picture, *other.engine, other.layout);
    SDL_Surface* a = picture.canvas->Pixels();
    SDL_Surface* b = other.picture.canvas->Pixels();
    return a->h == b->h && a->pitch == b->pitch &&
           std::memcmp(a->pixels, b->pixels, static_cast<size_t>(a->h * a->pitch)) == 0;
  }
};

Keys Held(sdl::ImageCache& cache) {
  const auto held = cache.HeldSvgTextures();
  return Keys(held.begin(), held.end());
}

TEST(ArtPreparer, LeavesTheCacheHoldingExactlyTheForecastsTextures) {
  Shot shot("Sounds", false, 540, 960);
  shot.Prepare(2);
  shot.art->PrepareActive(shot.output->Build(), shot.layout, shot.screen);
  shot.art->FinishAll(shot.output->Last(), shot.layout, shot.screen);
  Keys forecast;
  for (const std::string scene : {"Looks", "Sounds", "Art"}) {
    const sdl::SceneForecast f = ForecastOf(*shot.engine, scene);
    for (const Keys& asked : {sdl::PicturesFor(f, shot.layout, shot.screen),
                              sdl::LaterPicturesFor(f, shot.layout, shot.screen)})
      forecast.insert(asked.begin(), asked.end());
  }
  EXPECT_EQ(shot.art->Wanted(), forecast);
  EXPECT_EQ(Held(shot.Images()), forecast);

  // Entering a scene then draws its first frames from what is ready.
  const auto onDemand = shot.Images().RasterisedOnDemand();
  shot.engine->LoadScene("Art");
  shot.Frames(10);
  EXPECT_EQ(shot.Images().RasterisedOnDemand(), onDemand);

  // Another window size: its own sizes are made ready too.
  shot.layout = LayoutOf(390, 844);
  shot.screen = {0, 0, 390, 844};
  shot.art->FinishAll(shot.output->Last(), shot.layout, shot.screen);
  const Keys held = Held(shot.Images());
  for (const Key& key : shot.art->Wanted()) EXPECT_TRUE(held.count(key)) << key.file;
  EXPECT_TRUE(shot.art->Wanted().count({TestImage("dot.svg"), 43, 43, false, 0xFF0000FF}));
}

// The map, a level entered from it (before its art is ready, and after),
// and a phone's screen: the same pixels as drawn without preparation. Ready,
// next to nothing is drawn when first shown: only what play alone sizes (a
// pulsing button, the hedgehog breathing) or the game writes (the level's
// score and moves).
TEST(ArtPreparer, DrawsTheSamePixelsAsWithoutIt) {
  if (!sdl_test::GameHasScene("Level01")) GTEST_SKIP();
  struct Case {
    const char* what;
    int w, h;
    bool readyFirst;
  };
  for (const Case c : {Case{"entered early", 540, 960, false}, Case{"ready", 540, 960, true},
                       Case{"ready on a phone", 390, 844, true}}) {
    Shot plain("Menu", true, c.w, c.h), prepared("Menu", true, c.w, c.h);
    // No worker, and no spare time: nothing is prepared until asked.
    prepared.Prepare(0);
    if (c.readyFirst) {
      prepared.art->PrepareActive(prepared.output->Build(), prepared.layout, prepared.screen);
      prepared.art->FinishAll(prepared.output->Last(), prepared.layout, prepared.screen);
    }
    // The first picture was drawn before anything was prepared.
    // What each shot drew when first shown, pictures and texts, since `from`.
    struct Drawn {
      std::uint64_t pictures = 0, texts = 0;
    };
    auto drawnSince = [](Shot& s, Drawn from) {
      return Drawn{s.Images().RasterisedOnDemand() - from.pictures,
                   s.Texts().RenderedOnDemand() - from.texts};
    };
    const Drawn plainStart = drawnSince(plain, {}), preparedStart = drawnSince(prepared, {});
    plain.Frames(3);
    prepared.Frames(3);
    const Drawn plainMap = drawnSince(plain, plainStart);
    const Drawn preparedMap = drawnSince(prepared, preparedStart);
    EXPECT_TRUE(plain.SamePixelsInAScreenshot(prepared)) << c.what << ": the map";
    for (Shot* s : {&plain, &prepared}) s->engine->LoadScene("Level01");
    const Drawn plainBefore = drawnSince(plain, {}), preparedBefore = drawnSince(prepared, {});
    plain.Frames(3);
    prepared.Frames(3);
    if (c.readyFirst) {
      const Drawn plainLevel = drawnSince(plain, plainBefore);
      const Drawn preparedLevel = drawnSince(prepared, preparedBefore);
      // The map's first frame was prepared from the map itself, the level's
      // from its compiled objects.
      EXPECT_LT(preparedMap.pictures, plainMap.pictures) << c.what;
      EXPECT_EQ(preparedMap.texts, 0u) << c.what;
      EXPECT_LE(preparedLevel.pictures * 10, plainLevel.pictures) << c.what;
      EXPECT_LT(preparedLevel.texts, plainLevel.texts) << c.what;
    }
    EXPECT_TRUE(plain.SamePixelsInAScreenshot(prepared)) << c.what << ": the level";
    EXPECT_GT(prepared.picture.CountUnlike(0, 0, c.w, c.h, {0, 0, 0, 255}), c.w * c.h / 2);
  }
}

// Draws "dot.svg" as a solid half-transparent green, as a browser would hand
// back its pixels (RGBA bytes, straight alpha); nothing else.
class GreenDots final : public sdl::SvgRasteriser {
public:
  SDL_Surface* Draw(const std::string& file, int width, int height) override {
    asked.push_back(file + " " + std::to_string(width) + "x" + std::to_string(height));
    if (file != TestImage("dot.svg")) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 200, 0, 128));
    return s;
  }
  std::vector<std::string> asked;
};

std::vector<Uint32> PixelsOf(SDL_Surface* s) {
  std::vector<Uint32> pixels;
  for (int y = 0; y < s->h; ++y) {
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    pixels.insert(pixels.end(), row, row + s->w);
  }
  return pixels;
}

// A picture's own size comes from its root element, never from drawing it:
// a 106-byte SVG of 30000x30000 once cost 3.4 GB just to learn its size.
TEST(ImageCache, TakesAnSvgsSizeFromItsRootAndRefusesOneLargerThanItDraws) {
  namespace fs = std::filesystem;
  std::string pattern = (fs::temp_directory_path() / "prickle-svg-XXXXXX").string();
  const fs::path dir = mkdtemp(pattern.data());
  auto written = [&](const std::string& name, const std::string& text) {
    std::ofstream(dir / name) << text;
    return sdl::ImageCache::ReadSvg((dir / name).string());
  };
  const sdl::ImageCache::Source own =
      written("own.svg", "<svg width='30' height='20'><rect width='30' height='20'/></svg>");
  EXPECT_FALSE(own.failed) << own.error;
  EXPECT_EQ(own.width, 30);
  EXPECT_EQ(own.height, 20);
  const sdl::ImageCache::Source huge =
      written("huge.svg",
              "<svg xmlns='http://www.w3.org/2000/svg' width='30000' height='30000'>"
              "<rect width='1' height='1'/></svg>");
  EXPECT_TRUE(huge.failed);
  EXPECT_EQ(huge.error, "its size 30000x30000 is larger than the game draws (4096 pixels a side)");
  std::error_code ignored;
  fs::remove_all(dir, ignored);
}

// Another rasteriser is asked first, at the exact size, and its pixels are
// tinted as the cache's own; where it gives nothing the cache draws the
// picture itself, the same pixels as without it.
TEST(ImageCache, AsksAnotherRasteriserFirstAndDrawsItselfWhereItHasNothing) {
  const Key dot{TestImage("dot.svg"), 6, 4, false, 0xFF808080};
  const Key square{TestImage("square.svg"), 5, 7, true, kWhite};
  const sdl::ImageCache::Raster ownSquare =
      sdl::ImageCache::Rasterise(sdl::ImageCache::ReadSvg(square.file), square);
  ASSERT_TRUE(ownSquare.pixels);

  GreenDots green;
  sdl::ImageCache::UseRasteriser(&green);
  const sdl::ImageCache::Raster tintedDot =
      sdl::ImageCache::Rasterise(sdl::ImageCache::ReadSvg(dot.file), dot);
  const sdl::ImageCache::Raster fellBack =
      sdl::ImageCache::Rasterise(sdl::ImageCache::ReadSvg(square.file), square);
  sdl::ImageCache::UseRasteriser(nullptr);

  EXPECT_EQ(green.asked, (std::vector<std::string>{dot.file + " 6x4", square.file + " 5x7"}));
  ASSERT_TRUE(tintedDot.pixels);
  EXPECT_FALSE(tintedDot.opaque);
  // ARGB: green 200 and alpha 128, both about halved by the tint (0x80).
  EXPECT_EQ(PixelsOf(tintedDot.pixels), std::vector<Uint32>(24, 0x40006400u));
  ASSERT_TRUE(fellBack.pixels);
  EXPECT_EQ(PixelsOf(fellBack.pixels), PixelsOf(ownSquare.pixels));
  for (SDL_Surface* s : {ownSquare.pixels, tintedDot.pixels, fellBack.pixels}) SDL_FreeSurface(s);
}

}  // namespace

// A growing picture that settles at a size while a near texture can stand in:
// the near one is drawn and the size is sent, once, for a worker to rasterise.
TEST(ImageCache, SendsASettlingSizeAwayWhileANearOneStandsIn) {
  Shot shot("Art", false, 540, 960);
  sdl::ImageCache& cache = shot.Images();
  cache.SendSettlingSizesAway(true);
  const std::string square = TestImage("square.svg");
  auto drawn = [&](int side) {
    const sdl::ImageCache::Texture* t = cache.Get(square, side, side, false, kWhite);
    cache.EndFrame();
    cache.Store().EndFrame();
    return t ? t->width : 0;
  };
  EXPECT_EQ(drawn(100), 100);  // nothing near: rasterised at once
  EXPECT_EQ(drawn(110), 100);  // on the move
  EXPECT_EQ(drawn(110), 100);  // settled: still the near one
  const std::vector<Key> sent = cache.TakeSettlingSizes();
  ASSERT_EQ(sent, std::vector<Key>({{square, 110, 110, false, kWhite}}));
  EXPECT_EQ(drawn(110), 100);
  EXPECT_TRUE(cache.TakeSettlingSizes().empty());
  cache.Adopt(sent[0], sdl::ImageCache::Rasterise(sdl::ImageCache::ReadSvg(square), sent[0]));
  EXPECT_EQ(drawn(110), 110);
}
