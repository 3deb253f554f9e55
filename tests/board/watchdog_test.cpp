/*
 * Drives the countdown behaviour, the delayed searches and the tile lister through simulated time.
 * Countdowns are observed through the engine log: each one that runs out adds a "Metacorutene
 * Final" line, and objects tagged "Shine" show whether the hint search ran. The tests load a
 * board, arm the watchdog by hand, step the engine and compare line counts before and after. Since
 * time moves only when a test steps the engine, durations are exact to about a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/meta_corutene.h"
#include "tests/board/hints_fixture.h"

namespace hints_test {
namespace {

constexpr float kFrame = 0.05f;

// A tutorial board with a move: it never arms the watchdog itself, so only
// the test's armings count.
Match3::MetaCorutene* Watchdog(engine::Engine& e) {
  ShowBoard(e, "RBRR");
  return e.FindByPath("Watchdog")->GetBehaviour<Match3::MetaCorutene>();
}

// Seconds until the next countdown runs out, or -1 within `limit`.
float UntilFinal(engine::Engine& e, float limit = 20) {
  // Compares with the count on entry, so countdowns that ran out earlier in the test don't end the
  // wait at once. The result counts from this call, not from the arming: armed 1 s before, a 3 s
  // countdown gives about 2.
  const int before = CountLines(e, "Metacorutene Final");
  for (float t = kFrame; t <= limit; t += kFrame) {
    e.Step(kFrame);
    if (CountLines(e, "Metacorutene Final") > before) return t;
  }
  return -1;
}

TEST(Watchdog, FirstCountdownLastsTimeAndLaterOnesTimeControl) {
  auto e = MakeEngine();
  Match3::MetaCorutene* watchdog = Watchdog(*e);
  auto* grid = e->FindByPath("GameGrid")->GetBehaviour<Match3::GameGrid>();
  RunFor(*e, 1.0f);
  EXPECT_FALSE(watchdog->IsWork()) << "nothing happens when the scene starts";

  watchdog->IsMatching();
  EXPECT_TRUE(watchdog->IsWork());
  // Arming has already moved time to 5, yet the countdown now running still lasts 3. The new value
  // shows only from the next arming on.
  EXPECT_FLOAT_EQ(watchdog->time, 5);
  // The tolerance is one and a half frames, 0.075 s, which leaves room for the frame that the end
  // falls in and for rounding in the summed steps.
  EXPECT_NEAR(UntilFinal(*e), 3, kFrame * 1.5f);
  EXPECT_FALSE(watchdog->IsWork());
  EXPECT_EQ(ShineCells(*e, *grid).size(), 3u) << "the countdown ran the hint search";

  // Removes the first hint, so the three shining cells counted below can only come from the second
  // search.
  grid->destroyShine();
  watchdog->IsMatching();
  EXPECT_NEAR(UntilFinal(*e), 5, kFrame * 1.5f);
  EXPECT_EQ(ShineCells(*e, *grid).size(), 3u);
  EXPECT_LT(UntilFinal(*e, 10), 0) << "idle until armed again";
}

TEST(Watchdog, ArmingAgainRestartsTheCountdown) {
  auto e = MakeEngine();
  Match3::MetaCorutene* watchdog = Watchdog(*e);
  watchdog->IsMatching();
  RunFor(*e, 2.0f);
  watchdog->IsMatching();
  // The first countdown had 1 s left here. A result near 5 shows that it was dropped, and that the
  // second arming already uses the longer time.
  EXPECT_NEAR(UntilFinal(*e), 5, kFrame * 1.5f);
  RunFor(*e, 10.0f);
  EXPECT_EQ(CountLines(*e, "Metacorutene Final"), 1);
}

TEST(Watchdog, PausedGameTimeFreezesTheCountdown) {
  auto e = MakeEngine();
  Match3::MetaCorutene* watchdog = Watchdog(*e);
  watchdog->IsMatching();
  RunFor(*e, 1.0f);
  // One of the three seconds is spent before the freeze. The 10 s stepped at scale 0 must not
  // count, which leaves the 2 s measured after the scale is back at 1.
  e->SetTimeScale(0);
  RunFor(*e, 10.0f);
  EXPECT_EQ(CountLines(*e, "Metacorutene Final"), 0);
  EXPECT_TRUE(watchdog->IsWork());
  e->SetTimeScale(1);
  EXPECT_NEAR(UntilFinal(*e), 2, kFrame * 1.5f);
}

TEST(Watchdog, HiddenWatchdogStopsWithoutSearching) {
  auto e = MakeEngine();
  Match3::MetaCorutene* watchdog = Watchdog(*e);
  watchdog->IsMatching();
  watchdog->Object().SetActive(false);
  RunFor(*e, 5.0f);
  EXPECT_EQ(CountLines(*e, "Metacorutene Final"), 0);
  EXPECT_TRUE(e->FindAllTagged("Shine").empty());
}

TEST(Watchdog, ExtraCountdownsRunBesideTheArmedOne) {
  auto e = MakeEngine();
  Match3::MetaCorutene* watchdog = Watchdog(*e);
  // Starts a countdown without arming, so time is still 3 afterwards and the armed countdown lasts
  // 3 s as well. Both therefore end within the 3.5 s run.
  watchdog->MetaCor();
  EXPECT_FLOAT_EQ(watchdog->time, 3) << "MetaCor leaves time alone";
  watchdog->IsMatching();
  RunFor(*e, 3.5f);
  // Both ran out; the second search found the first one's hint and did nothing.
  EXPECT_EQ(CountLines(*e, "Metacorutene Final"), 2);
  EXPECT_EQ(e->FindAllTagged("Shine").size(), 3u);
}

TEST(Watchdog, CleanUpRemovesChildrenAndCountsOneLineMore) {
  auto e = MakeEngine();
  Match3::MetaCorutene* watchdog = Watchdog(*e);
  // Drops what loading the board logged, because the lines are compared as a whole list below.
  e->GetLog().Clear();
  watchdog->InstanceMetaCorObj();
  EXPECT_EQ(watchdog->Object().ChildCount(), 0);
  EXPECT_EQ(e->GetLog().Lines(), (std::vector<std::string>{"i=0", "i=1", "i=2"}));
}

TEST(WatchdogMarker, SearchesTheGameGridOnceItsTimeIsUp) {
  auto e = MakeEngine();
  Load(*e, "Marker");
  EXPECT_EQ(CountLines(*e, "cor start1"), 1);
  // The two runs bracket the search: nothing at 1.4 s after the load, three shining cells by 1.6
  // s.
  RunFor(*e, 1.4f);
  EXPECT_TRUE(e->FindAllTagged("Shine").empty());
  RunFor(*e, 0.2f);
  EXPECT_EQ(e->FindAllTagged("Shine").size(), 3u);

  Load(*e, "MarkerNoGrid");
  RunFor(*e, 1.0f);  // nothing to search: nothing happens
  // The log outlives a scene load, so this is the line of the first scene plus one from the marker
  // without a grid.
  EXPECT_EQ(CountLines(*e, "cor start1"), 2);
}

TEST(ClueLister, ListsTheTilesUntilAMissingOne) {
  auto e = MakeEngine();
  Load(*e, "Lister");
  RunFor(*e, 1.9f);
  EXPECT_EQ(CountLines(*e, "Корутина пошла"), 0);
  RunFor(*e, 0.2f);
  EXPECT_EQ(CountLines(*e, "Корутина пошла"), 1);
  // Columns outer: (0, 0), (0, 1), then the hole at (1, 0) has no tile.
  EXPECT_EQ(CountLines(*e, "background00"), 1);
  EXPECT_EQ(CountLines(*e, "background01"), 1);
  EXPECT_EQ(CountLines(*e, "background11"), 0);

  Load(*e, "Lister");
  RunFor(*e, 1.0f);
  // Hidden 1 s into its wait and shown again. At 2.5 s after the load the old wait would have
  // ended, but the count is still 1; the second listing comes by 2.1 s after the object was shown.
  e->FindByPath("Lister")->SetActive(false);
  e->FindByPath("Lister")->SetActive(true);  // starts a fresh wait
  RunFor(*e, 1.5f);
  EXPECT_EQ(CountLines(*e, "Корутина пошла"), 1);
  RunFor(*e, 0.6f);
  EXPECT_EQ(CountLines(*e, "Корутина пошла"), 2);
}

}  // namespace
}  // namespace hints_test
