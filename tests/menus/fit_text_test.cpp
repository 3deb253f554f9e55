#include "menus/fit_text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/components.h"
#include "engine/engine.h"
#include "engine/testing.h"
#include "engine/text_extent.h"
#include "tests/support/test_engine.h"

namespace menus_test {
namespace {

// A caption in a column 3 units wide at 0.46: a short word keeps its size,
// a long one is drawn smaller to fit, and one that would then be too small
// to read goes onto two lines instead, as large as its longest word allows,
// each word whole even when drawn a little wider than reckoned.
TEST(FitText, ShrinksToItsBoxAndWrapsRatherThanGrowIllegible) {
  struct Case {
    const char* text;
    float size;
    int lines;
    const char* longestWord = nullptr;  // drawn 5% wider than reckoned, still one line
  };
  const float width = 3, base = 0.46f, smallest = 0.4f;
  const float longWord = width / engine::MeasureText("Zielpunktzahl", 0).width;
  const float longestWord = width / engine::MeasureText("бульбашок", 0).width;
  const float longestOfTwo = width / engine::MeasureText("препятствий", 0).width;
  const Case cases[] = {
      {"moves", base, 1},
      {"Zielpunktzahl", longWord, 1},
      {"бульбашок лишилось", std::min(base, longestWord), 2},
      {"препятствий осталось", std::min(base, longestOfTwo), 2, "препятствий"},
  };
  engine::Engine e(testsupport::TestEngineConfig(testsupport::GameContentDir()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    engine::SceneObject* o = engine::testing::CreateObject(e, "Caption");
    auto* label = o->AddBehaviour<engine::TextLabel>();
    label->text = c.text;
    label->size = base;
    auto* fit = o->AddBehaviour<Match3::FitText>();
    fit->maxWidth = width;
    fit->smallestSize = smallest;
    e.Step(1.0f / 60);
    EXPECT_NEAR(label->size, c.size, 1e-4f);
    EXPECT_EQ(engine::MeasureText(c.text, label->wrapWidth / label->size).lines, c.lines);
    EXPECT_LE(engine::MeasureText(c.text, label->wrapWidth / label->size).width * label->size,
              width + 1e-4f);
    if (c.longestWord) {
      EXPECT_GE(label->wrapWidth,
                1.05f * engine::MeasureText(c.longestWord, 0).width * label->size);
    }
  }
}

}  // namespace
}  // namespace menus_test
