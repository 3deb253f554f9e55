/*
 * Checks the two ways of pausing: the Pouse behaviour in PauseRoom, which stops both time and
 * audio, and the panel used by the levels, which stops time only. The tests tap the controls and
 * read the engine's time scale and audio state after each step.
 */
#include "engine/testing.h"
#include "menus/pouse.h"
#include "tests/menus/menu_fixture.h"

namespace menus_test {
namespace {

TEST(WorldPause, StartUndoesALeftoverPauseAndBringsBackTheSound) {
  for (bool soundOn : {true, false}) {
    SCOPED_TRACE(soundOn);
    World w;
    w.Saved().SetSound(soundOn);
    // Puts the engine in a paused state before the scene loads, as if an earlier scene had left it
    // so.
    w.E().SetTimeScale(0);
    w.E().SetAudioPaused(true);
    ASSERT_TRUE(w.Load("PauseRoom"));
    EXPECT_EQ(w.E().TimeScale(), 1);
    EXPECT_FALSE(engine::testing::AudioPaused(w.E()));
    EXPECT_EQ(w.Shown("Tune"), soundOn);
  }
}

TEST(WorldPause, PausesUntilContinue) {
  World w;
  ASSERT_TRUE(w.Load("PauseRoom"));
  w.Tap("Pause");
  EXPECT_EQ(w.E().TimeScale(), 0);
  EXPECT_TRUE(engine::testing::AudioPaused(w.E()));
  EXPECT_TRUE(w.Get<Match3::Pouse>("Pause")->pouse);
  EXPECT_TRUE(w.Shown("Table"));
  EXPECT_EQ(w.Clicks(), 0);

  w.Tap("Table/Continue");
  EXPECT_EQ(w.E().TimeScale(), 1);
  EXPECT_FALSE(engine::testing::AudioPaused(w.E()));
  EXPECT_FALSE(w.Shown("Table"));
  EXPECT_TRUE(w.Shown("Click"));
  EXPECT_EQ(w.Clicks(), 1);
}

// The game's own pause control, as the levels place it.
TEST(PanelPause, PausesResumesReplaysAndGoesBackToTheMap) {
  World w;
  ASSERT_TRUE(w.Load("PanelRoom"));
  const std::string button = "PauseControl/PauseButton";
  const std::string panel = "PauseControl/PausePanel";
  EXPECT_FALSE(w.Shown(panel));

  w.Tap(button);
  EXPECT_TRUE(w.Shown(panel));
  EXPECT_FALSE(w.Shown(button));
  EXPECT_EQ(w.E().TimeScale(), 0);
  EXPECT_FALSE(engine::testing::AudioPaused(w.E())) << "the music goes on under the pause panel";

  // The panel's buttons have to answer while the time scale is 0, or the player could not leave
  // the pause.
  w.Tap(panel + "/Resume");
  EXPECT_FALSE(w.Shown(panel));
  EXPECT_TRUE(w.Shown(button));
  EXPECT_EQ(w.E().TimeScale(), 1);

  w.Tap(button);
  // The scene's name is the same before and after a replay, so this reference to an old object is
  // what shows the reload: it turns empty once that object is gone.
  engine::Ref<engine::SceneObject> before = w.At("PauseControl");
  w.Tap(panel + "/Replay");
  EXPECT_EQ(w.E().TimeScale(), 1);
  EXPECT_EQ(w.E().ActiveSceneName(), "PanelRoom");
  EXPECT_FALSE(before) << "the scene was loaded again";

  w.Tap(button);
  w.Tap(panel + "/Map");
  // Leaving for the map must restore the time scale too, or the pause would carry over into the
  // next scene.
  EXPECT_EQ(w.E().TimeScale(), 1);
  EXPECT_EQ(w.E().ActiveSceneName(), "Menu");
}

}  // namespace
}  // namespace menus_test
