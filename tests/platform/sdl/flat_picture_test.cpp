#include "platform/sdl/flat_picture.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/platform/sdl/desktop_fixture.h"

namespace {

std::string Svg(const std::string& root, const std::string& inside) {
  return "<?xml version=\"1.0\"?>\n<!-- a test picture -->\n<svg "
         "xmlns=\"http://www.w3.org/2000/svg\" " +
         root + ">\n" + inside + "\n</svg>\n";
}

const std::string kView = "width=\"16\" height=\"16\" viewBox=\"0 0 16 16\"";

// Only a rectangle of one plain colour over the whole view is flat: anything
// that could make one pixel unlike another is not.
TEST(FlatPicture, IsOneRectangleOfOnePlainColourOverTheWholeView) {
  struct Case {
    const char* what;
    std::string svg;
    bool flat;
  };
  const Case cases[] = {
      {"a white square", Svg(kView, R"(<rect x="0" y="0" width="16" height="16" fill="#ffffff"/>)"),
       true},
      {"short colour, no corner given", Svg(kView, R"(<rect width="16" height="16" fill="#0a0"/>)"),
       true},
      {"own size only",
       Svg(R"(width="8" height="4")", R"(<rect width="8" height="4" fill="#123456"/>)"), true},
      {"a view box away from 0",
       Svg(R"(viewBox="2 3 10 10")", R"(<rect x="2" y="3" width="10" height="10" fill="#fff"/>)"),
       true},
      {"smaller than the view", Svg(kView, R"(<rect width="15" height="16" fill="#ffffff"/>)"),
       false},
      {"moved", Svg(kView, R"(<rect x="1" width="16" height="16" fill="#ffffff"/>)"), false},
      {"rounded", Svg(kView, R"(<rect width="16" height="16" rx="2" fill="#ffffff"/>)"), false},
      {"half seen", Svg(kView, R"(<rect width="16" height="16" fill="#ffffff" opacity="0.5"/>)"),
       false},
      {"outlined", Svg(kView, R"(<rect width="16" height="16" fill="#ffffff" stroke="#000"/>)"),
       false},
      {"a gradient", Svg(kView, R"svg(<rect width="16" height="16" fill="url(#g)"/>)svg"), false},
      {"a colour by name", Svg(kView, R"(<rect width="16" height="16" fill="white"/>)"), false},
      {"no fill", Svg(kView, R"(<rect width="16" height="16"/>)"), false},
      {"two shapes",
       Svg(kView, R"(<rect width="16" height="16" fill="#fff"/><circle r="2" fill="#000"/>)"),
       false},
      {"a circle", Svg(kView, R"(<circle cx="8" cy="8" r="8" fill="#fff"/>)"), false},
      {"in a group", Svg(kView, R"(<g><rect width="16" height="16" fill="#fff"/></g>)"), false},
      {"turned",
       Svg(kView + " transform=\"rotate(10)\"", R"(<rect width="16" height="16" fill="#fff"/>)"),
       false},
      {"not closed",
       "<svg width=\"16\" height=\"16\"><rect width=\"16\" height=\"16\" fill=\"#fff\"/>", false},
      {"no size", Svg("", R"(<rect width="16" height="16" fill="#fff"/>)"), false},
      {"empty", "", false},
  };
  for (const Case& c : cases) EXPECT_EQ(sdl::IsFlatSvg(c.svg), c.flat) << c.what;
}

// A dim far wider and taller than the screen, half see-through over a dot:
// only the screen's part of it is rasterised, and the screen shows the very
// pixels the same dim drawn whole shows.
TEST(FlatPicture, ADimPastTheScreenHoldsOnlyTheScreenAndLooksTheSame) {
  auto e = sdl_test::LoadScene("Dim");
  ASSERT_TRUE(e);
  auto flat = sdl_test::Draw(*e);
  for (const sdl::PictureKey& key : flat.renderer->Images().HeldSvgTextures()) {
    EXPECT_LE(key.width, 540) << key.file;
    EXPECT_LE(key.height, 960) << key.file;
  }
  e->FindByPath("Dim")->SetActive(false);
  e->FindByPath("OutlinedDim")->SetActive(true);
  auto whole = sdl_test::Draw(*e);
  bool wider = false;
  for (const sdl::PictureKey& key : whole.renderer->Images().HeldSvgTextures())
    wider |= key.width > 540;
  EXPECT_TRUE(wider);  // the outlined twin is not flat: drawn whole
  EXPECT_TRUE(sdl_test::SamePixels(flat, whole));
  // Something was dimmed: the dot shows darker than its own colour.
  EXPECT_FALSE(sdl_test::Near(flat.At(0, 0), {51, 77, 204, 255}, 6));
}

}  // namespace
