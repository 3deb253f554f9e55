#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/components.h"
#include "engine/scene_object.h"
#include "engine/text_extent.h"
#include "levels/hud.h"
#include "menus/camera_controller_menu.h"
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

std::string ReadText(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void Replace(std::string* text, const std::string& from, const std::string& to) {
  const size_t at = text->find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text->replace(at, from.size(), to);
}

// A copy of the game's content with levels added as content/README.md says:
// each a copy of Level15 put in the scene list after it, the last of them
// keeping the final results screen and the one before taking the usual one.
std::filesystem::path ContentWithLevels(const std::string& name, int added) {
  const auto dir = std::filesystem::temp_directory_path() /
                   (name + "-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  std::filesystem::remove_all(dir);
  std::filesystem::copy(PRICKLE_CONTENT_DIR, dir, std::filesystem::copy_options::recursive);
  const std::string level15 = ReadText(dir / "scenes" / "Level15.json");
  std::string list = ReadText(dir / "scenes.json");
  std::string entries;
  for (int n = 16; n < 16 + added; ++n) {
    std::string scene = level15;
    if (n < 15 + added)
      Replace(&scene, "templates/ui/results_final.json", "templates/ui/results.json");
    std::ofstream(dir / "scenes" / ("Level" + std::to_string(n) + ".json")) << scene;
    entries += ",\n    {\"name\": \"Level" + std::to_string(n) + "\", \"file\": \"scenes/Level" +
               std::to_string(n) + ".json\"}";
  }
  std::string last = level15;
  Replace(&last, "templates/ui/results_final.json", "templates/ui/results.json");
  std::ofstream(dir / "scenes" / "Level15.json") << last;
  Replace(&list, "\"scenes/Level15.json\"}", "\"scenes/Level15.json\"}" + entries);
  std::ofstream(dir / "scenes.json") << list;
  return dir;
}

// Levels added to the list stand on the map past the drawn ones, on
// stretches of map made for them, none on another; the first fifteen stay
// where the backdrop's path has them; the camera reaches the last.
TEST(MapLayout, EveryLevelOfTheListStandsOnTheMapWithoutOverlap) {
  const auto dir = ContentWithLevels("prickle-map-levels", 7);
  std::vector<engine::Vec3> drawn;
  {
    World shipped(engine::SystemLanguage::Other, {540, 960}, PRICKLE_CONTENT_DIR);
    ASSERT_TRUE(shipped.Load("Menu"));
    for (const auto& ref : shipped.Get<Match3::MenuController>("MenuController")->levelButton)
      drawn.push_back(ref.Get()->Position());
  }
  ASSERT_EQ(drawn.size(), 15u);
  World w(engine::SystemLanguage::Other, {540, 960}, dir.string());
  ASSERT_TRUE(w.Load("Menu"));
  const auto* map = w.Get<Match3::MenuController>("MenuController");
  ASSERT_EQ(map->levelButton.size(), 22u);
  std::vector<const engine::SceneObject*> buttons;
  for (size_t i = 0; i < map->levelButton.size(); ++i) {
    const engine::SceneObject* b = map->levelButton[i].Get();
    ASSERT_NE(b, nullptr) << i;
    EXPECT_EQ(b->Name(), "Level" + std::string(i < 9 ? "0" : "") + std::to_string(i + 1));
    if (i < drawn.size()) {
      EXPECT_EQ(b->Position(), drawn[i]) << b->Name();
    }
    buttons.push_back(b);
  }
  for (size_t i = 0; i < buttons.size(); ++i)
    for (size_t j = i + 1; j < buttons.size(); ++j)
      EXPECT_FALSE(ButtonBox(*buttons[i]).Overlaps(ButtonBox(*buttons[j])))
          << buttons[i]->Name() << " on " << buttons[j]->Name();
  EXPECT_EQ(w.At("Level16/Number")->GetBehaviour<engine::TextLabel>()->text.Str(), "16");
  // Seven more levels take two stretches of map; the view's top reaches the last button's stars.
  const auto* camera = w.Get<Match3::CameraControllerMenu>("Camera");
  EXPECT_FLOAT_EQ(camera->extraHeight, 30);
  const float viewTop = camera->maxPosY + w.Get<engine::Camera>("Camera")->halfHeight;
  EXPECT_GT(viewTop, ButtonBox(*buttons.back()).top);
  std::filesystem::remove_all(dir);
}

// The new level is closed until Level15 is won, then opens on the map with
// the hedgehog beside it, and a tap plays it.
TEST(MapLayout, AnAddedLevelOpensAfterTheLastAndPlaysFromTheMap) {
  const auto dir = ContentWithLevels("prickle-map-level16", 1);
  World w(engine::SystemLanguage::Other, {540, 960}, dir.string());
  ASSERT_TRUE(w.Load("Menu"));
  EXPECT_FALSE(w.Get<engine::PressableButton>("Level16")->usable);
  for (int n = 1; n <= 15; ++n)
    w.Saved().UnlockLevel(std::string("Level") + (n < 10 ? "0" : "") + std::to_string(n));
  ASSERT_TRUE(w.Load("Level15"));
  auto* hud = w.Get<Match3::Hud>("Hud");
  ASSERT_NE(hud, nullptr);
  hud->OnGameWin(5000);
  for (int i = 0; i < 10; ++i) w.Frame();
  EXPECT_TRUE(w.Saved().IsLevelUnlocked("Level16"));
  ASSERT_TRUE(w.Load("Menu"));
  const engine::SceneObject* button = w.At("Level16");
  EXPECT_TRUE(button->GetBehaviour<engine::PressableButton>()->usable);
  const engine::Vec3 hedgehog = w.At("Hedgehog")->Position();
  EXPECT_FLOAT_EQ(hedgehog.y, button->Position().y);
  for (int i = 0; i < 120; ++i) w.Frame();  // the camera glides to the hedgehog
  w.Tap(button);
  w.Frame();
  EXPECT_EQ(w.E().ActiveSceneName(), "Level16");
  std::filesystem::remove_all(dir);
}

// On a phone on its side the map is a strip in the middle of the view: its
// title stands in the margin beside it, in view wherever the map scrolls;
// upright it keeps its place on the map.
TEST(MapLayout, OnAWideScreenTheTitleStandsBesideTheMapInView) {
  using Kind = engine::PointerEvent::Kind;
  struct Case {
    engine::Vec2 screen;
    bool inMargin;
  };
  for (const Case& c : {Case{{844, 390}, true}, Case{{1024, 768}, true}, Case{{390, 844}, false}}) {
    SCOPED_TRACE(std::to_string(c.screen.x));
    World w(engine::SystemLanguage::Ukrainian, c.screen, PRICKLE_CONTENT_DIR);
    ASSERT_TRUE(w.Load("Menu"));
    const engine::SceneObject* title = w.At("Title");
    const engine::Vec3 home = title->Position();
    const auto& label = *title->GetBehaviour<engine::TextLabel>();
    const float halfWidth = engine::MeasureText(label.text, 0).width * label.size / 2;
    // The finger drags the map down a screen, so the camera goes up.
    w.Pointer(Kind::Down, {c.screen.x / 2, 20});
    w.Pointer(Kind::Move, {c.screen.x / 2, c.screen.y - 20});
    w.Pointer(Kind::Up, {c.screen.x / 2, c.screen.y - 20});
    for (int i = 0; i < 120; ++i) w.Frame();
    const engine::Camera& camera = *w.Get<engine::Camera>("Camera");
    const engine::Vec3 at = title->Position();
    if (!c.inMargin) {
      EXPECT_FLOAT_EQ(at.y, 6.3f);
      continue;
    }
    EXPECT_NE(at.y, home.y) << "follows the view";
    const engine::Vec2 left = camera.WorldToScreen({at.x - halfWidth, at.y + label.size, 0});
    const engine::Vec2 right = camera.WorldToScreen({at.x + halfWidth, at.y - label.size, 0});
    EXPECT_GT(left.x, 0);
    EXPECT_GT(left.y, 0);
    EXPECT_LT(right.y, c.screen.y);
    EXPECT_LT(at.x + halfWidth, -4.5f) << "clear of the map, 9 units wide";
  }
}

}  // namespace
}  // namespace menus_test
