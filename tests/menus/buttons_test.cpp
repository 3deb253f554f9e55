/*
 * Presses the menu buttons and checks what each does to the scene, the clock, the audio and the
 * saved switches. The tests build a fresh World per case, load a small scene such as Room or
 * PanelRoom, tap an object or call an operation directly, and then read the state back through the
 * World. World buttons are told apart by their object's name, while panel buttons run a named
 * operation. Saved settings are written before the scene loads, so that it starts with them.
 */
#include <string>
#include <vector>

#include "engine/components.h"
#include "engine/testing.h"
#include "menus/world_buttons.h"
#include "tests/menus/menu_fixture.h"

namespace menus_test {
namespace {

std::string SoundLabel(const World& w, const std::string& path = "Sound") {
  return w.Get<engine::TextLabel>(path + "/Label")->text;
}

// Each release first clicks (while sound is on), then acts on the object's name.
TEST(WorldButtons, ActOnTheirNames) {
  struct Case {
    const char* path;
    // Continue is a child of Table, so that row needs the table shown before the tap.
    bool tableBefore;
    const char* scene;  // after the release
    float timeScale;
    bool audioPaused;
    // True when the pressed object is gone after the release because a scene was loaded. It tells
    // Restart, which loads Room anew, from About, which stays in Room: the scene name is the same
    // for both.
    bool leaves;
  };
  // Every row starts with the time scale at 0 and the audio paused. The two Menu buttons and
  // Continue put them back to 1 and unpaused; the other rows must leave them as they were, even
  // where a new scene loads.
  const Case cases[] = {
      {"Menu", false, "Menu", 1, false, true},
      {"MenuVictory", false, "Menu", 1, false, true},
      {"Restart", false, "Room", 0, true, true},
      {"RestartVictory", false, "Room", 0, true, true},
      {"NextLevel", false, "PanelRoom", 0, true, true},
      {"Start", false, "Level01", 0, true, true},
      {"Level1", false, "Level01", 0, true, true},
      {"About", false, "Room", 0, true, false},
      {"TableAbout1", false, "Room", 0, true, false},
      {"Table/Continue", true, "Room", 1, false, false},
      {"Other", false, "Room", 0, true, false},
  };
  for (bool soundOn : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.path) + (soundOn ? ", sound on" : ", sound off"));
      World w;
      if (!soundOn) w.Saved().SetSound(false);
      ASSERT_TRUE(w.Load("Room"));
      // Both are set away from the running state, so a button that restores them can be told from
      // one that leaves them alone.
      w.E().SetTimeScale(0);
      w.E().SetAudioPaused(true);
      w.At("Table")->SetActive(c.tableBefore);
      w.Frame();
      // The reference reads as null once its object is destroyed, which makes it usable after the
      // tap, when a raw pointer might dangle.
      engine::Ref<engine::SceneObject> pressed = w.At(c.path);

      w.Tap(pressed.Get());
      EXPECT_EQ(w.Clicks(), soundOn ? 1 : 0);
      EXPECT_EQ(w.E().ActiveSceneName(), c.scene);
      EXPECT_EQ(w.E().TimeScale(), c.timeScale);
      EXPECT_EQ(engine::testing::AudioPaused(w.E()), c.audioPaused);
      EXPECT_EQ(pressed.Get() == nullptr, c.leaves);
      const std::string name = c.path;
      if (name == "About") {
        EXPECT_TRUE(w.Shown("Table"));
      }
      if (name == "TableAbout1") {
        EXPECT_FALSE(w.Shown("TableAbout1"));
      }
      if (name == "Table/Continue") {
        EXPECT_FALSE(w.Shown("Table"));
        EXPECT_EQ(w.Shown("Click"), soundOn) << "resuming shows the click only with sound on";
      }
    }
  }
}

TEST(WorldButtons, SoundSwitchReadsAndFlipsTheSavedSwitch) {
  struct Case {
    const char* stored;  // nullptr: no key
    bool onAtStart;
  };
  // A value other than "No" does not switch the sound off, so even "off" reads as on.
  const Case cases[] = {{nullptr, true}, {"No", false}, {"Yes", true}, {"", true}, {"off", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "(absent)");
    World w;
    if (c.stored) w.E().Store().SetString("Sound", c.stored);
    ASSERT_TRUE(w.Load("Room"));
    EXPECT_EQ(SoundLabel(w), c.onAtStart ? "Sound On" : "Sound Off");
    EXPECT_EQ(w.Shown("Tune"), c.onAtStart);
    EXPECT_EQ(w.Shown("SoundOffIcon"), !c.onAtStart);

    bool on = c.onAtStart;
    // Here "on" is the state before the press. Starting from on, the first press clicks, saves
    // "No" and hides Tune; the second is silent, saves "Yes" and shows Tune again. The click
    // therefore follows the state before the flip, not after it.
    for (int press = 0; press < 2; ++press, on = !on) {
      // Clicks add up over the presses, so each press is judged by the difference.
      const int clicksBefore = w.Clicks();
      w.Tap("Sound");
      EXPECT_EQ(w.Clicks() - clicksBefore, on ? 1 : 0) << "the click sounds only while sound is on";
      EXPECT_EQ(w.Saved().Sound(), on ? "No" : "Yes");
      EXPECT_EQ(SoundLabel(w), on ? "Sound Off" : "Sound On");
      EXPECT_EQ(w.Shown("Tune"), !on);
      EXPECT_EQ(w.Shown("SoundOffIcon"), !c.onAtStart) << "the world switch leaves it alone";
    }
  }
}

TEST(WorldButtons, MusicSwitchOnlyFlipsItsOwnKey) {
  World w;
  w.E().Store().SetString("Music", "");
  ASSERT_TRUE(w.Load("Room"));
  w.Tap("Music");
  EXPECT_EQ(w.Saved().Music(), "No");
  EXPECT_TRUE(w.Logged("OkSound"));
  EXPECT_EQ(w.Clicks(), 1);
  w.Tap("Music");
  EXPECT_EQ(w.Saved().Music(), "Yes");
  // The sound switch must stay out of it: no Sound key appears and Tune keeps showing.
  EXPECT_FALSE(w.E().Store().HasKey("Sound"));
  EXPECT_TRUE(w.Shown("Tune"));
}

// Two taps give one click in total, since the second happens with sound off. Acting twice on one
// tap would flip the switch back, and the saved value would show it. Unlike the world switch, this
// one also changes SoundOffIcon with every press.
TEST(PanelButtons, SoundOperationAlsoSwitchesItsSoundObjectAndActsOnce) {
  World w;
  ASSERT_TRUE(w.Load("PanelRoom"));
  EXPECT_EQ(SoundLabel(w), "Sound On");
  w.Tap("Sound");
  EXPECT_EQ(w.Clicks(), 1);
  EXPECT_EQ(w.Saved().Sound(), "No");
  EXPECT_EQ(SoundLabel(w), "Sound Off");
  EXPECT_FALSE(w.Shown("Tune"));
  EXPECT_TRUE(w.Shown("SoundOffIcon"));
  w.Tap("Sound");
  EXPECT_EQ(w.Clicks(), 1);
  EXPECT_EQ(w.Saved().Sound(), "Yes");
  EXPECT_TRUE(w.Shown("Tune"));
  EXPECT_FALSE(w.Shown("SoundOffIcon"));
}

TEST(PanelButtons, DawnloadLevel1ClicksAndStartsTheFirstLevel) {
  for (bool soundOn : {true, false}) {
    SCOPED_TRACE(soundOn);
    World w;
    w.Saved().SetSound(soundOn);
    ASSERT_TRUE(w.Load("PanelRoom"));
    w.Tap("Play");
    EXPECT_EQ(w.Clicks(), soundOn ? 1 : 0);
    EXPECT_EQ(w.E().ActiveSceneName(), "Level01");
  }
}

// The operations act as the world buttons of the same names, without a click.
TEST(PanelButtons, WorldButtonOperationsDoNotClick) {
  struct Case {
    // A pointer to the operation, called directly on the button's behaviour, so the release that
    // would click first is bypassed.
    void (Buttons::*op)();
    const char* on;
    const char* scene;
    float timeScale;
  };
  // Menu and Continue set the time scale back to 1, while Restart and NextLevel leave it at 0.
  // Skins, run on Other, changes neither the scene nor the time.
  const Case cases[] = {{&Buttons::Menu, "Menu", "Menu", 1},
                        {&Buttons::Restart, "Restart", "Room", 0},
                        {&Buttons::NextLevel, "NextLevel", "PanelRoom", 0},
                        {&Buttons::Continue, "Table/Continue", "Room", 1},
                        {&Buttons::Skins, "Other", "Room", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.on);
    World w;
    ASSERT_TRUE(w.Load("Room"));
    w.At("Table")->SetActive(true);
    w.Frame();
    w.E().SetTimeScale(0);
    (w.Get<Buttons>(c.on)->*c.op)();
    w.Frame();
    EXPECT_EQ(w.Clicks(), 0);
    EXPECT_EQ(w.E().ActiveSceneName(), c.scene);
    EXPECT_EQ(w.E().TimeScale(), c.timeScale);
  }
}

}  // namespace
}  // namespace menus_test
