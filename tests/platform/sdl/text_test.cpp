#include <gtest/gtest.h>

#include "platform/sdl/text_cache.h"
#include "tests/platform/sdl/desktop_fixture.h"

namespace {

using Face = sdl::TextCache::Face;

TEST(Text, EachTextGetsAFaceThatHasAllItsLetters) {
  std::string error;
  auto canvas = sdl::OffscreenCanvas::Make(64, 64, &error);
  ASSERT_TRUE(canvas) << error;
  sdl::FontFiles fonts;
  ASSERT_TRUE(sdl::FindFonts(&fonts, &error)) << error;
  engine::Log log;
  sdl::TextCache texts(canvas->Renderer(), fonts, log);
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

}  // namespace
