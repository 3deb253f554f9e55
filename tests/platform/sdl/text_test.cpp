#include <gtest/gtest.h>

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
    texts_ = std::make_unique<sdl::TextCache>(canvas_->Renderer(), fonts, log);
  }
  engine::Log log;
  std::unique_ptr<sdl::OffscreenCanvas> canvas_;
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
    texts.EndFrame();
  }
}

}  // namespace
