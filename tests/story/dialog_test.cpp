/*
 * Drives Match3::Dialog through a scene: a test sets the dialog's fields, switches its object on,
 * then lets game time pass or taps, and reads the label, the hedgehog's animation state, the log
 * and the other objects. The fields have to be set before the object is shown, because its start
 * already uses them. A tap on a line that is still being typed completes it; a tap on a complete
 * line goes to the next one or, after the last, ends the dialog.
 */
#include "story/dialog.h"

#include <functional>

#include "tests/story/story_fixture.h"

using Match3::Dialog;

namespace {

class DialogTest : public StoryTest {
protected:
  // Opens the dialog scene, lets `configure` change the dialog, shows it and
  // runs its start (which types the first character).
  Dialog* Show(const std::function<void(Dialog&)>& configure = {}, const std::string& lang = "") {
    Open("Dialog", lang);
    Dialog* d = Get<Dialog>("Talk");
    // Calling an empty std::function throws, and the default argument is empty.
    if (configure) configure(*d);
    Obj("Talk")->SetActive(true);
    // A step of zero seconds runs the start without using up typing time, so the second character
    // is still a full interval away.
    engine->Step(0);
    return d;
  }
  std::string Label() const { return Get<engine::TextLabel>("Talk/Bubble")->text; }
  std::string Character() const { return Get<engine::Animator>("Hedgehog")->CurrentState(); }
  void TapBubble() { Tap(Obj("Talk/Bubble")->Position()); }
};

TEST_F(DialogTest, TypesOneCharacterPerSpeedTextOfGameTime) {
  Show();
  EXPECT_EQ(Label(), "H");
  EXPECT_EQ(Character(), "HedgehogJoke");
  // Two frames of 0.125 s make one interval. "Hi!" shows H at 0 s, i at 0.25 s and ! at 0.5 s.
  Run(0.25f);
  EXPECT_EQ(Label(), "Hi");

  engine->SetTimeScale(0);
  // These 24 frames carry no game time at scale 0, so neither the text nor the animation may move.
  Run(3);
  EXPECT_EQ(Label(), "Hi");
  EXPECT_EQ(Character(), "HedgehogJoke");

  engine->SetTimeScale(1);
  Run(0.25f);
  EXPECT_EQ(Label(), "Hi!");
  EXPECT_EQ(Character(), "HedgehogJoke");
  // The character rests one interval after the last letter, at 0.75 s, not together with it at 0.5
  // s.
  Run(0.25f);
  EXPECT_EQ(Character(), "HedgehogJokeState");
}

TEST_F(DialogTest, LanguagePicksTheLineSet) {
  struct Case {
    std::string lang, firstStep, line;
  };
  // Korean has no line set of its own in this scene, so it gets the same default lines as no
  // stored language. The Russian letter takes two bytes in UTF-8, so typing byte by byte would
  // show half a letter.
  const Case cases[] = {
      {"En", "H", "Hello"}, {"Ru", "П", "Привет"}, {"Kor", "H", "Hi!"}, {"", "H", "Hi!"}};
  for (const Case& c : cases) {
    SCOPED_TRACE("lang " + c.lang);
    Show({}, c.lang);
    EXPECT_EQ(Label(), c.firstStep);  // a Russian letter is typed whole
    Run(2);
    EXPECT_EQ(Label(), c.line);
  }
}

TEST_F(DialogTest, TapCompletesTheLineThenGoesOn) {
  Show();
  // Only "H" has been typed at this point, so this tap completes the line and the index stays at
  // 0.
  TapBubble();
  EXPECT_EQ(Label(), "Hi!");
  EXPECT_EQ(Character(), "HedgehogJokeState");
  EXPECT_TRUE(Logged("click"));
  Run(1);
  EXPECT_EQ(Label(), "Hi!");  // the typing stopped

  TapBubble();
  Dialog* d = Get<Dialog>("Talk");
  EXPECT_EQ(d->Index(), 1);
  EXPECT_EQ(Label(), "B");
  EXPECT_EQ(Character(), "HedgehogJoke");
}

TEST_F(DialogTest, SkipTextCompletesButKeepsTheCharacterTalking) {
  Dialog* d = Show();
  // Called directly, skipText completes the line as a tap does, but neither logs the click nor
  // puts the character to rest.
  d->skipText();
  EXPECT_EQ(Label(), "Hi!");
  EXPECT_EQ(Character(), "HedgehogJoke");
  EXPECT_FALSE(Logged("click"));
  d->skipText();
  EXPECT_EQ(Label(), "B");
}

TEST_F(DialogTest, OneLineDialogEndsOnTheTapAfterTheLineIsComplete) {
  struct Case {
    const char* name;
    bool waitForTyping;
    int tapsToEnd;
  };
  // Tapping through takes one tap to complete "Ok" and one to end. After a second of typing the
  // line is already complete, so one tap is enough.
  const Case cases[] = {{"tapping through", false, 2}, {"after typing", true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Dialog* d = Show([](Dialog& dialog) { dialog.lines = {"Ok"}; });
    if (c.waitForTyping) Run(1);
    for (int i = 0; i < c.tapsToEnd; ++i) {
      // Checked before each tap, so a dialog that ends too early fails as well.
      EXPECT_TRUE(Obj("Talk")->ActiveFlag());
      d->ckickBabble();
    }
    EXPECT_FALSE(Obj("Talk")->ActiveFlag());
  }
}

TEST_F(DialogTest, EndAppliesEventsOpensNextDialogAndHidesItself) {
  Dialog* d = Show([this](Dialog& dialog) {
    dialog.lines = {"Ok"};
    // An entry is an object, a flag to hide it and a flag to show it. The show flag is applied
    // last, which decides the case with both.
    dialog.GEvents = {{Obj("Door"), true, false},    // hidden
                      {Obj("Window"), true, true},   // both flags: ends shown
                      {Obj("Lamp"), false, false}};  // untouched
    dialog.openNextDialog = true;
    dialog.nextDialog = Obj("Next");
  });
  d->ckickBabble();
  d->ckickBabble();
  EXPECT_FALSE(Obj("Door")->ActiveFlag());
  EXPECT_TRUE(Obj("Window")->ActiveFlag());
  EXPECT_TRUE(Obj("Lamp")->ActiveFlag());
  EXPECT_TRUE(Obj("Next")->ActiveFlag());
  EXPECT_FALSE(Obj("Talk")->ActiveFlag());
  EXPECT_EQ(Character(), "HedgehogJokeState");

  // Shown again it does not restart: it keeps its last line and the next tap
  // ends it again.
  Obj("Talk")->SetActive(true);
  engine->Step(kDt);
  EXPECT_EQ(Label(), "Ok");
  d->ckickBabble();
  EXPECT_FALSE(Obj("Talk")->ActiveFlag());
}

TEST_F(DialogTest, EndLoadsTheSceneAfterThePrefsObjectStarted) {
  Show([this](Dialog& dialog) {
    dialog.lines = {"Ok"};
    dialog.dawnloadSceneEndDialog = true;
    dialog.levelNameDawnload = "Other";
    dialog.playerPrefsSet = Obj("Prefs");
  });
  Run(1);
  TapBubble();
  EXPECT_EQ(engine->ActiveSceneName(), "Other");
  // The probe stores the name of the scene active when it starts, so "Dialog" shows that it ran
  // before the switch to "Other".
  EXPECT_EQ(engine->Store().GetString("probe"), "Dialog");
}

TEST_F(DialogTest, ChapterTwoAndEnableOffApplyTheEvents) {
  Dialog* d = Show([this](Dialog& dialog) {
    // In chapter 2 the events are applied by the start itself, with no tap.
    dialog.chapter = 2;
    dialog.GEvents = {{Obj("Window"), false, true}};
  });
  EXPECT_TRUE(Obj("Window")->ActiveFlag());

  // Hidden again so that the next check can only pass if enableOff applies the events a second
  // time.
  Obj("Window")->SetActive(false);
  d->enableOff();
  EXPECT_TRUE(Obj("Window")->ActiveFlag());
  EXPECT_TRUE(Logged("GeventOn"));
  EXPECT_EQ(Character(), "HedgehogJokeState");
}

TEST_F(DialogTest, StartDialogTypesAfterWhatTheLabelShows) {
  Dialog* d = Show();
  Run(1);
  EXPECT_EQ(Label(), "Hi!");
  // The index goes back to the first line but the label is not cleared, so the new "H" lands
  // behind the old "Hi!".
  d->StartDialog();
  EXPECT_EQ(d->Index(), 0);
  EXPECT_EQ(Label(), "Hi!H");
}

TEST_F(DialogTest, MarkersSitOnTheNamedObjectsWithTheTemplatesRotation) {
  Dialog* d = Show([](Dialog& dialog) {
    // A name that is not found keeps its place as an empty entry, so marker i belongs to name i:
    // the third is empty and Target3 is still at index 3.
    dialog.findHighlight = {"Target1", "Target2", "NoSuchThing", "Target3"};
  });
  const auto& markers = d->Markers();
  ASSERT_EQ(markers.size(), 4u);
  const char* targets[] = {"Target1", "Target2", nullptr, "Target3"};
  for (size_t i = 0; i < markers.size(); ++i) {
    SCOPED_TRACE(i);
    if (!targets[i]) {
      EXPECT_FALSE(markers[i]);
      continue;
    }
    ASSERT_TRUE(markers[i]);
    EXPECT_EQ(markers[i]->Position(), Obj(targets[i])->Position());
    EXPECT_FLOAT_EQ(markers[i]->Rotation(), 30);
  }
  EXPECT_TRUE(Logged("Dialog Talk: nothing to mark named NoSuchThing"));
}

TEST_F(DialogTest, WithoutPlotControllerTheLinesStillTypeAndEnd) {
  Dialog* d = Show([this](Dialog& dialog) {
    // Door carries no PlotController. Typing and ending do not depend on one; only the character's
    // animation does.
    dialog.plot = Obj("Door");
    dialog.lines = {"Ok"};
  });
  EXPECT_TRUE(Logged("Dialog Talk: no PlotController on plot"));
  EXPECT_EQ(Label(), "O");
  EXPECT_EQ(Character(), "HedgehogJokeState");  // nobody asked the character
  d->ckickBabble();
  d->ckickBabble();
  EXPECT_FALSE(Obj("Talk")->ActiveFlag());
}

TEST_F(DialogTest, WithoutLinesATapEndsTheDialog) {
  Dialog* d = Show([this](Dialog& dialog) {
    dialog.lines.clear();
    dialog.openNextDialog = true;
    dialog.nextDialog = Obj("Next");
  });
  EXPECT_TRUE(Logged("Dialog Talk: no lines to show"));
  EXPECT_EQ(Label(), "");
  // With nothing to complete, the first tap already ends the dialog, and the end still opens the
  // next one.
  d->ckickBabble();
  EXPECT_FALSE(Obj("Talk")->ActiveFlag());
  EXPECT_TRUE(Obj("Next")->ActiveFlag());
}

}  // namespace
