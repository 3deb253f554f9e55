// What every scene of the game owes the player: a board that opens with a
// move and without a ready-made line, the way to the next level and its
// tutorial, one way to pause, and the fixed texts in all five languages.
#include <functional>
#include <vector>

#include "engine/components.h"
#include "levels/game_over.h"
#include "levels/level.h"
#include "levels/level_number.h"
#include "levels/player_prefs_done.h"
#include "menus/menu_controller.h"
#include "menus/panel_buttons.h"
#include "menus/pouse.h"
#include "menus/translation_inscription.h"
#include "tests/game/game_fixture.h"
#include "tools/simulate/grid_view.h"
#include "tools/simulate/move_finder.h"

namespace game_test {
namespace {

void Walk(engine::SceneObject* o, const std::function<void(engine::SceneObject*)>& visit) {
  visit(o);
  for (engine::SceneObject* c : o->Children()) Walk(c, visit);
}

// Matches by dynamic_cast, so behaviours of types derived from T are found as well. The pointers
// belong to the loaded scene's objects; collect them again after every Load.
template <class T>
std::vector<T*> AllOf(engine::Engine& e) {
  std::vector<T*> found;
  for (engine::SceneObject* root : e.Roots())
    Walk(root, [&](engine::SceneObject* o) {
      for (const auto& b : o->Behaviours())
        if (auto* t = dynamic_cast<T*>(b.get())) found.push_back(t);
    });
  return found;
}

// A straight line of three of one colour among the board's pieces.
bool HasLine(const simulate::BoardView& b) {
  // Looking only towards larger x and y is enough, because every line is met at its lowest cell.
  // That is also why the bounds check needs no lower limit: in a board 8 wide, x = 6 asks for
  // column 8 and is refused. Longer lines contain a line of three, so they are found too.
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x) {
      const simulate::CellView& c = b.At(x, y);
      if (!c.colored) continue;
      const auto same = [&](int cx, int cy) {
        return cx < b.width && cy < b.height && b.At(cx, cy).colored &&
               b.At(cx, cy).color == c.color;
      };
      if ((same(x + 1, y) && same(x + 2, y)) || (same(x, y + 1) && same(x, y + 2))) return true;
    }
  return false;
}

void ExpectTranslated(engine::Engine& e) {
  for (const Match3::TranslationInscription* t : AllOf<Match3::TranslationInscription>(e)) {
    SCOPED_TRACE(t->Object().Name());
    for (const std::string* text : {&t->inscriptionIn, &t->inscriptionRu, &t->inscriptionUk,
                                    &t->inscriptionGer, &t->inscriptionKor})
      EXPECT_FALSE(text->empty());
  }
}

bool IsLevelName(const std::string& name) {
  // The prefix test comes first and guarantees a name that isn't empty before back() reads its
  // last letter. "Level03" passes, while its tutorial "Level03a" and "Menu" do not.
  return name.rfind("Level", 0) == 0 && name.back() != 'a';
}

class SceneContract : public GameTest {};

TEST_F(SceneContract, EveryLevelOpensPlayableAndLeadsOn) {
  std::vector<std::string> levels;
  for (const engine::SceneEntry& s : E().SceneList())
    if (IsLevelName(s.name)) levels.push_back(s.name);
  // Fixes the number of levels, so that an empty or shortened scene list cannot let the loop below
  // pass without checking anything. A new level means changing this number.
  ASSERT_EQ(levels.size(), 15u);
  for (size_t i = 0; i < levels.size(); ++i) {
    const std::string& name = levels[i];
    SCOPED_TRACE(name);
    // Levels must stand in the scene list in number order, without gaps: index 0 has to carry the
    // name that LevelNameFor gives for 1.
    EXPECT_EQ(name, Match3::LevelNameFor(static_cast<long long>(i) + 1));
    const bool hasTutorial = E().SceneIndex(name + "a") >= 0;
    if (hasTutorial) {
      EXPECT_EQ(E().SceneIndex(name), E().SceneIndex(name + "a") + 1)
          << "a tutorial stands just before its level";
    }
    Load(name);

    auto* grid = Get<Match3::GameGrid>("GameGrid");
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(Get<Match3::Level>("Level"), nullptr);
    ASSERT_NE(At("MetaCorutene"), nullptr);
    // No frame has run since the load, so this is the board exactly as loading left it.
    const simulate::BoardView board = simulate::ViewOf(*grid);
    EXPECT_FALSE(HasLine(board)) << "a line would clear before the first move";
    EXPECT_FALSE(simulate::FindMoves(board).empty());

    // One behaviour with the flag set is enough. The comparison works both ways: a level without a
    // tutorial scene must not have the flag set anywhere.
    bool marksTutorial = false;
    for (const Match3::PlayerPrefsDone* p : AllOf<Match3::PlayerPrefsDone>(E()))
      marksTutorial = marksTutorial || p->prefsTreaning;
    EXPECT_EQ(marksTutorial, hasTutorial);

    auto* results = Get<Match3::GameOver>("GameOver");
    ASSERT_NE(results, nullptr);
    // Guards the look at levels[i + 1] below: with 15 levels, i = 14 is the last and has no
    // neighbour. Level02 must have its results flag set when "Level03a" is in the list, since the
    // flag speaks of the next level, not of the open one.
    const bool last = i + 1 == levels.size();
    const bool nextHasTutorial = !last && E().SceneIndex(levels[i + 1] + "a") >= 0;
    EXPECT_EQ(results->nextlevelIsTreaning, nextHasTutorial);
    const auto* done = Get<engine::PressableButton>("GameOver/Screen/Buttons/Done");
    ASSERT_TRUE(done && done->onClick.size() == 1);
    // The last level has nothing to lead on to, so its button goes back to the menu. Reading
    // onClick[0] relies on the size check above.
    EXPECT_EQ(done->onClick[0].op, last ? "BackMenu" : "OnDoneClicked");

    // Pausing can come from either of two behaviours, a Pouse or a Buttons with its pause panel
    // set. They are counted together, so a scene having one of each fails just like a scene with
    // neither.
    int pauses = static_cast<int>(AllOf<Match3::Pouse>(E()).size());
    for (const Match3::Buttons* b : AllOf<Match3::Buttons>(E()))
      if (b->tableMenuPouse) ++pauses;
    EXPECT_EQ(pauses, 1);
    ExpectTranslated(E());
  }
}

TEST_F(SceneContract, TheMapHasEveryLevelAndSpeaksFiveLanguages) {
  Load("Menu");
  const auto* map = Get<Match3::MenuController>("MenuController");
  ASSERT_NE(map, nullptr);
  int levels = 0;
  // The count comes from the scene list, so a level added there without a button on the map fails
  // here. Only the numbers are compared, not which button opens which level.
  for (const engine::SceneEntry& s : E().SceneList()) levels += IsLevelName(s.name) ? 1 : 0;
  EXPECT_EQ(static_cast<int>(map->levelButton.size()), levels);
  EXPECT_FALSE(map->cheatsActivate);
  ExpectTranslated(E());
}

TEST_F(SceneContract, TutorialBoardsKeepTheirPiecesAndEndInTheirLevel) {
  for (const engine::SceneEntry& s : E().SceneList()) {
    // Any scene whose name ends in "a" is taken for a tutorial, whatever its beginning, so an
    // ordinary scene with such a name would have to meet these checks too.
    if (s.name.back() != 'a') continue;
    SCOPED_TRACE(s.name);
    Load(s.name);
    ASSERT_NE(E().FindTagged("TreaningObj"), nullptr);
    auto* second = Get<Match3::GameGrid>("BoardTwo");
    ASSERT_NE(second, nullptr);
    // Dropping the final letter gives the level: "Level03a" must load "Level03" from its second
    // board.
    EXPECT_EQ(second->nameSceneLoad, s.name.substr(0, s.name.size() - 1));
    for (const Match3::GameGrid* board : AllOf<Match3::GameGrid>(E()))
      EXPECT_TRUE(board->treaningLevel);
    // Only the first board is checked for a ready-made line and a possible move; the second just
    // has to exist, name its level and carry the tutorial flag.
    const simulate::BoardView first = simulate::ViewOf(*Get<Match3::GameGrid>("BoardOne"));
    EXPECT_FALSE(HasLine(first));
    EXPECT_FALSE(simulate::FindMoves(first).empty());
  }
}

}  // namespace
}  // namespace game_test
