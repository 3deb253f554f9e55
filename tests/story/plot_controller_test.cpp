/*
 * Exercises Match3::PlotController, which leads a tutorial from one pair of dialog and board to
 * the next and passes animation states to the hedgehog. In the scene "Plot" its start shows pair
 * A; enableOff then clears the markers and hides the dialog while the board stays, and enableOn
 * swaps in pair B. The last test runs it on a bare object with no dialogs, where the calls log a
 * message and carry on.
 */
#include "story/plot_controller.h"

#include "engine/testing.h"
#include "tests/story/story_fixture.h"

using Match3::PlotController;

namespace {

class PlotControllerTest : public StoryTest {
protected:
  void SetUp() override { Open("Plot"); }
  PlotController& Plot() const { return *Get<PlotController>("Plot"); }
  engine::Animator& Hedgehog() const { return *Get<engine::Animator>("Hedgehog"); }
  bool Shown(const std::string& path) const { return Obj(path)->ActiveFlag(); }
};

TEST_F(PlotControllerTest, StartShowsTheFirstPairAndHidesTheUnwantedInterface) {
  EXPECT_TRUE(Shown("DialogA"));
  EXPECT_TRUE(Shown("BoardA"));
  EXPECT_FALSE(Shown("DialogB"));
  EXPECT_FALSE(Shown("BoardB"));
  EXPECT_FALSE(Shown("PauseButton"));
  EXPECT_EQ(Hedgehog().CurrentState(), "HedgehogJoke");         // dialog A is typing
  ASSERT_EQ(engine->FindAllTagged("HighlightObj").size(), 2u);  // the sign and A's marker
}

TEST_F(PlotControllerTest, ChangeAnimationDoesNotRestartTheStateThatPlays) {
  struct Case {
    std::vector<std::string> asks;
    int plays;
  };
  const Case cases[] = {{{"HedgehogJokeState", "HedgehogJokeState"}, 1},
                        {{"HedgehogJokeState", "HedgehogJoke"}, 2}};
  for (const Case& c : cases) {
    // Moving to another state first makes the first ask a real change, so asking for one state
    // twice counts 1 play and asking for two states counts 2.
    Plot().changeAnimation("Other");
    const int before = Hedgehog().PlayCount();
    for (const std::string& state : c.asks) Plot().changeAnimation(state);
    EXPECT_EQ(Hedgehog().PlayCount() - before, c.plays);
    EXPECT_EQ(Hedgehog().CurrentState(), c.asks.back());
  }
}

TEST_F(PlotControllerTest, EnableOffRepeatedLooksLikeOnce) {
  for (int i = 0; i < 3; ++i) Plot().enableOff();  // one call per piece of a match
  EXPECT_TRUE(engine->FindAllTagged("HighlightObj").empty());
  EXPECT_FALSE(Shown("Sign"));
  EXPECT_FALSE(Shown("DialogA"));
  EXPECT_TRUE(Shown("BoardA"));
  EXPECT_EQ(Hedgehog().CurrentState(), "HedgehogJokeState");
}

TEST_F(PlotControllerTest, EnableOnTwiceStillStepsFromTheFirstPairToTheSecond) {
  Plot().enableOff();
  Plot().enableOn();
  Plot().enableOn();
  EXPECT_FALSE(Shown("BoardA"));
  EXPECT_TRUE(Shown("BoardB"));
  EXPECT_TRUE(Shown("DialogB"));
  // Num rises with the calls to enableOn: 2 after two calls here, 1 after the single call in the
  // bare object's test. The second call leaves pair B on show.
  EXPECT_EQ(Plot().Num(), 2);
  EXPECT_EQ(CountLogged("num"), 2);
  EXPECT_EQ(CountLogged("num2"), 2);
}

TEST_F(PlotControllerTest, PouseReplaceShowsTheDialogAfterOneAndAHalfGameSeconds) {
  // The argument is an index into the dialogs, so 1 means DialogB.
  Plot().PouseReplace(1);
  engine->SetTimeScale(0);
  Run(3);
  EXPECT_FALSE(Shown("DialogB"));
  engine->SetTimeScale(1);
  // Eleven frames end at 1.375 s and one more reaches 1.5 s, which pins the moment to a single
  // frame. The paused frames before did not count.
  Run(1.375f);
  EXPECT_FALSE(Shown("DialogB"));
  Run(0.125f);
  EXPECT_TRUE(Shown("DialogB"));
}

TEST_F(PlotControllerTest, MissingDialogEntriesAreSkippedWithADiagnostic) {
  engine::SceneObject* o = engine::testing::CreateObject(*engine, "BarePlot");
  auto* bare = o->AddBehaviour<PlotController>();
  engine->Step(kDt);
  EXPECT_TRUE(Logged("PlotController: no dialog 0"));

  bare->enableOff();
  EXPECT_TRUE(Logged("PlotController: no dialog to hide"));
  bare->enableOn();
  EXPECT_TRUE(Logged("PlotController: no second dialog to show"));
  EXPECT_EQ(bare->Num(), 1);
  bare->PouseReplace(5);
  // Lets the wait run out, so that entry 5 has been looked up by the time the log is read.
  Run(1.5f);
  EXPECT_TRUE(Logged("PlotController: no dialog 5"));
}

}  // namespace
