#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/components.h"
#include "engine/scene_object.h"
#include "menus/menu_controller.h"
#include "menus/translation_inscription.h"
#include "tests/menus/menu_fixture.h"

namespace menus_test {
namespace {

struct Box {
  float left, bottom, right, top;
  bool Overlaps(const Box& o) const {
    return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
  }
};

// A level button with its stars above and its number below.
Box ButtonBox(const engine::SceneObject& button) {
  const engine::Vec3 p = button.Position();
  return {p.x - 0.75f, p.y - 1.15f, p.x + 0.75f, p.y + 1.15f};
}

// A line of text as wide as its longest translation, letters counted at
// their height (a generous guess for these fonts).
Box TextBox(const engine::SceneObject& o, const engine::TextLabel& label, size_t letters) {
  const engine::Vec3 p = o.Position();
  const float half = static_cast<float>(letters) * label.size * 0.5f / 2;
  return {p.x - half, p.y - label.size / 2, p.x + half, p.y + label.size / 2};
}

size_t Letters(const std::string& utf8) {
  size_t n = 0;
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
  return n;
}

TEST(MapLayout, NoButtonOverlapsAnotherOrTheTitleInAnyLanguage) {
  World w(engine::SystemLanguage::Other, {540, 960}, PRICKLE_CONTENT_DIR);
  ASSERT_TRUE(w.Load("Menu"));
  const auto* map = w.Get<Match3::MenuController>("MenuController");
  ASSERT_NE(map, nullptr);
  std::vector<const engine::SceneObject*> buttons;
  for (const auto& ref : map->levelButton) buttons.push_back(ref.Get());

  const engine::SceneObject* title = w.At("Title");
  ASSERT_NE(title, nullptr);
  const auto* words = title->GetBehaviour<Match3::TranslationInscription>();
  size_t longest = 0;
  for (const std::string* t : {&words->inscriptionIn, &words->inscriptionRu, &words->inscriptionUk,
                               &words->inscriptionGer, &words->inscriptionKor})
    longest = std::max(longest, Letters(*t));
  const Box titleBox = TextBox(*title, *title->GetBehaviour<engine::TextLabel>(), longest);

  for (size_t i = 0; i < buttons.size(); ++i) {
    SCOPED_TRACE(buttons[i]->Name());
    EXPECT_FALSE(ButtonBox(*buttons[i]).Overlaps(titleBox)) << "under the title";
    for (size_t j = i + 1; j < buttons.size(); ++j)
      EXPECT_FALSE(ButtonBox(*buttons[i]).Overlaps(ButtonBox(*buttons[j]))) << buttons[j]->Name();
  }
}

}  // namespace
}  // namespace menus_test
