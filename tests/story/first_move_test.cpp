// Level01 teaches the first move, on the game's own scene: the how-to line
// comes first, the bubble tells that a tap goes on, and a hand shows a swap
// the board takes until the player's first move.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "board/game_grid.h"
#include "board/swap_finder.h"
#include "engine/components.h"
#include "engine/engine.h"
#include "story/dialog.h"
#include "story/first_move_hand.h"
#include "tests/support/test_engine.h"

namespace story_test {
namespace {

std::unique_ptr<engine::Engine> LevelOne(const std::string& lang) {
  auto e = std::make_unique<engine::Engine>(
      testsupport::TestEngineConfig(testsupport::GameContentDir()));
  std::string error;
  EXPECT_TRUE(e->LoadSceneList(&error)) << error;
  e->Store().SetString("lang", lang);
  EXPECT_TRUE(e->LoadSceneNow(e->SceneIndex("Level01"), &error)) << error;
  return e;
}

void RunFor(engine::Engine& e, float seconds) {
  for (float t = 0; t < seconds; t += 1.0f / 60) e.Step(1.0f / 60);
}

template <class T>
T* Get(engine::Engine& e, const std::string& path) {
  engine::SceneObject* o = e.FindByPath(path);
  return o ? o->GetBehaviour<T>() : nullptr;
}

TEST(FirstMove, TheHandShowsASwapTheBoardTakesUntilTheFirstMove) {
  auto e = LevelOne("En");
  RunFor(*e, 3);
  auto* hand = Get<Match3::FirstMoveHand>(*e, "FirstMove");
  auto* grid = Get<Match3::GameGrid>(*e, "GameGrid");
  ASSERT_TRUE(hand->Showing());
  EXPECT_TRUE(e->FindByPath("FirstMove/Hand")->IsShown());
  const Match3::SwapMove shown = hand->Shown();
  const auto accepted = Match3::AcceptedSwaps(*grid);
  EXPECT_TRUE(std::any_of(accepted.begin(), accepted.end(), [&](const Match3::SwapMove& m) {
    return m.ax == shown.ax && m.ay == shown.ay && m.bx == shown.bx && m.by == shown.by;
  }));
  // The hand glides between the two pieces.
  const engine::Vec3 before = e->FindByPath("FirstMove/Hand")->Position();
  RunFor(*e, 0.4f);
  EXPECT_NE(
      e->FindByPath("FirstMove/Hand")->Position().x + e->FindByPath("FirstMove/Hand")->Position().y,
      before.x + before.y);

  grid->SwapPieces(grid->PieceAt(shown.ax, shown.ay), grid->PieceAt(shown.bx, shown.by));
  RunFor(*e, 3);
  EXPECT_FALSE(hand->Showing());
  EXPECT_FALSE(e->FindByPath("FirstMove/Hand")->ActiveFlag());
}

TEST(FirstMove, TheFirstLineTellsHowToPlayAndTheBubbleBlinksWhenATapGoesOn) {
  auto e = LevelOne("En");
  RunFor(*e, 2.2f);  // the goal card's two seconds, then the story begins
  auto* dialog = Get<Match3::Dialog>(*e, "Story");
  ASSERT_TRUE(e->FindByPath("Story")->IsShown());
  EXPECT_EQ(dialog->lines.front().rfind("Drag a piece onto its neighbour", 0), 0u);
  EXPECT_FALSE(Get<engine::TextLabel>(*e, "Story/TapPrompt")->visible) << "still typing";
  RunFor(*e, 6);  // the line is typed out
  bool seenOn = false, seenOff = false;
  for (int i = 0; i < 80; ++i) {
    e->Step(1.0f / 60);
    (Get<engine::TextLabel>(*e, "Story/TapPrompt")->visible ? seenOn : seenOff) = true;
  }
  EXPECT_TRUE(seenOn && seenOff) << "the prompt blinks";
}

// Dialogs type their default lines for Ukrainian, German and Korean; the
// lines beside them put that language's lines there first.
TEST(FirstMove, DialogsSpeakUkrainianGermanAndKorean) {
  for (const char* lang : {"Uk", "Ger", "Kor"}) {
    SCOPED_TRACE(lang);
    auto e = LevelOne(lang);
    RunFor(*e, 8);  // the goal card's two seconds and the first line
    const auto* dialog = Get<Match3::Dialog>(*e, "Story");
    const std::string typed = Get<engine::TextLabel>(*e, "Story/Text")->text;
    EXPECT_EQ(typed, dialog->lines.front());
    EXPECT_NE(typed, dialog->linesEn.front());
  }
}

}  // namespace
}  // namespace story_test
