#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/sdl/later_files.h"
#include "platform/sdl/text_cache.h"
#include "tests/platform/sdl/desktop_fixture.h"

namespace {

using Face = sdl::TextCache::Face;

// A text cache over a small offscreen canvas, with the system's fonts.
class Text : public testing::Test {
protected:
  void SetUp() override {
    std::string error;
    canvas_ = sdl::OffscreenCanvas::Make(64, 64, &error);
    ASSERT_TRUE(canvas_) << error;
    sdl::FontFiles fonts;
    ASSERT_TRUE(sdl::FindFonts(&fonts, &error)) << error;
    store_ = std::make_unique<sdl::TextureStore>(canvas_->Renderer());
    texts_ = std::make_unique<sdl::TextCache>(*store_, fonts, log);
  }
  // The frame ends as the painter ends it.
  void EndFrame(sdl::TextCache& texts, sdl::TextureStore& store) {
    texts.EndFrame();
    store.EndFrame();
  }
  engine::Log log;
  std::unique_ptr<sdl::OffscreenCanvas> canvas_;
  std::unique_ptr<sdl::TextureStore> store_;
  std::unique_ptr<sdl::TextCache> texts_;
};

TEST_F(Text, EachTextGetsAFaceThatHasAllItsLetters) {
  sdl::TextCache& texts = *texts_;
  struct Case {
    const char* text;
    const char* font;
    Face face;
  };
  const Case cases[] = {
      {"Level 1", "sans", Face::Sans},
      {"Уровень 1", "sans", Face::Sans},
      {"Рівень 1, Straße", "sans", Face::Sans},
      {"레벨 1", "sans", Face::Korean},  // Hangul finds its face by itself
      {"레벨 1", "korean", Face::Korean},
      {"Level 1", "korean", Face::Korean},
  };
  for (const Case& c : cases) EXPECT_EQ(texts.ChooseFace(c.text, c.font), c.face) << c.text;
  EXPECT_TRUE(log.Lines().empty());
}

// A title zooming in is rendered once, drawn scaled while it grows, and
// rendered at its size once it holds it; a steady text is rendered as asked.
TEST_F(Text, AGrowingTextIsScaledUntilItHoldsItsSize) {
  sdl::TextCache& texts = *texts_;
  const auto align = engine::TextAlign::Center;
  auto drawnAt = [&](const char* text, int pixels, int wrap = 0) {
    const sdl::TextCache::Rendered* r = texts.Get(text, "sans", pixels, wrap, align, 0xffffffff);
    return r ? r->pixels : -1;
  };
  const struct {
    int asked, wrap, drawnAt;
  } frames[] = {
      {30, 0, 30},  {32, 0, 30}, {35, 0, 30}, {38, 0, 30}, {40, 0, 30},  // growing
      {40, 0, 40},  {40, 0, 40},                                         // holding
      {30, 0, 30},                                                       // back: rendered already
      {33, 99, 33},  // wrapped otherwise: its lines may break elsewhere
  };
  for (const auto& f : frames) {
    EXPECT_EQ(drawnAt("Not this time!", f.asked, f.wrap), f.drawnAt) << f.asked;
    EXPECT_EQ(drawnAt("Score: 0", 18), 18) << "a steady text";
    EndFrame(texts, *store_);
  }
}

// The page's Korean font comes after the first frame. Until it is in, a text
// that wants it stands in (in the other face, or not drawn); the frame after
// it arrives draws the text as a cache that had the font from the start
// does, and a frame already under way keeps what it was handed.
TEST_F(Text, ATextWaitingForALateFontIsRenderedAgainOnceItComes) {
  sdl::FontFiles fonts;
  std::string error;
  ASSERT_TRUE(sdl::FindFonts(&fonts, &error)) << error;
  sdl::TextureStore storeFromTheStart(canvas_->Renderer());
  sdl::TextCache fromTheStart(storeFromTheStart, fonts, log);
  const auto align = engine::TextAlign::Center;
  const auto* full = fromTheStart.Get("레벨 1", "sans", 20, 0, align, 0xffffffff);
  ASSERT_TRUE(full);

  sdl::later_files::Expect(fonts.korean);
  sdl::TextureStore store(canvas_->Renderer());
  sdl::TextCache texts(store, fonts, log);
  auto waiting = [&] { return sdl::later_files::States().at(0); };
  EXPECT_EQ(texts.ChooseFace("레벨 1", "sans"), Face::Sans);
  const auto* early = texts.Get("레벨 1", "sans", 20, 0, align, 0xffffffff);
  ASSERT_TRUE(early);
  const std::uint64_t earlyId = early->id;
  EXPECT_EQ(early->standsInFor, fonts.korean);
  EXPECT_FALSE(texts.Get("음악", "korean", 20, 0, align, 0xffffffff)) << "no face draws it yet";
  EXPECT_TRUE(texts.Get("Level 1", "sans", 20, 0, align, 0xffffffff)->standsInFor.empty());
  EXPECT_EQ(waiting().standIns, 2);
  EXPECT_EQ(sdl::later_files::SeenStandInsWaiting(), 2);

  sdl::later_files::MarkArrived(fonts.korean);
  EXPECT_EQ(sdl::later_files::SeenStandInsWaiting(), 0);
  EXPECT_EQ(texts.Get("레벨 1", "sans", 20, 0, align, 0xffffffff)->id, earlyId)
      << "dropped in the middle of a frame";
  EndFrame(texts, store);
  const auto* late = texts.Get("레벨 1", "sans", 20, 0, align, 0xffffffff);
  ASSERT_TRUE(late);
  EXPECT_NE(late->id, earlyId);
  EXPECT_TRUE(late->standsInFor.empty());
  EXPECT_EQ(late->width, full->width);
  EXPECT_EQ(late->height, full->height);
  EXPECT_TRUE(texts.Get("음악", "korean", 20, 0, align, 0xffffffff));
  EXPECT_EQ(texts.ChooseFace("레벨 1", "sans"), Face::Korean);
  EXPECT_EQ(waiting().standIns, 0);
  EXPECT_EQ(waiting().served, 2);
  EXPECT_EQ(waiting().uses, 2);
  EXPECT_TRUE(log.Lines().empty());
  sdl::later_files::Reset();
}

// A font file that is missing stops the start, as ever, unless it is named
// as coming later.
TEST(Fonts, AMissingFontIsAnErrorUnlessItComesLater) {
  const char* before = std::getenv("PRICKLE_FONT_KOREAN");
  const std::string saved = before ? before : "";
  setenv("PRICKLE_FONT_KOREAN", "/no/such/korean.ttf", 1);
  sdl::FontFiles fonts;
  std::string error;
  EXPECT_FALSE(sdl::FindFonts(&fonts, &error));
  EXPECT_NE(error.find("fonts-nanum"), std::string::npos) << error;
  sdl::later_files::Expect("/no/such/korean.ttf");
  EXPECT_TRUE(sdl::FindFonts(&fonts, &error));
  EXPECT_EQ(fonts.korean, "/no/such/korean.ttf");
  sdl::later_files::Reset();
  if (before)
    setenv("PRICKLE_FONT_KOREAN", saved.c_str(), 1);
  else
    unsetenv("PRICKLE_FONT_KOREAN");
}

}  // namespace
