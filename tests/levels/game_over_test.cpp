/*
 * Drives the results card in loaded scenes: the tests show a win or a loss, or press its buttons,
 * step the engine by hand, then read back the stars, labels, panel parts, log and active scene.
 * Open has to run first, since it loads the scene and fetches the card the tests work on. Each
 * test has its own engine, but the table tests call Open once per case on that same engine, so the
 * cases share one store.
 */
#include "levels/game_over.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/levels/level_scene.h"

namespace {

using levels_test::Get;

class GameOverTest : public ::testing::Test {
protected:
  void Open(const std::string& scene) {
    levels_test::Load(*e, scene);
    screen = Get<Match3::GameOver>(*e, "GameOver");
    ASSERT_NE(screen, nullptr);
  }
  // A part of the panel, or the panel itself for "".
  engine::SceneObject* Part(const std::string& path) const {
    engine::SceneObject* o =
        e->FindByPath(path.empty() ? "GameOver/Panel" : "GameOver/Panel/" + path);
    EXPECT_NE(o, nullptr) << path;
    return o;
  }
  std::unique_ptr<engine::Engine> e = levels_test::MakeEngine();
  Match3::GameOver* screen = nullptr;
};

TEST_F(GameOverTest, StartsHiddenWithEveryStarInvisible) {
  Open("Level09");
  EXPECT_FALSE(Part("")->ActiveFlag());
  for (auto& star : screen->stars) EXPECT_FALSE(star->visible);
}

// When each star picture first became the only visible one, and when the
// score label appeared, in game seconds after ShowWin.
struct Timeline {
  std::map<int, float> star;
  // Stays -1 if the label never appears; recorded times start at 0.01, so the sign alone tells the
  // two apart.
  float score = -1;
};

// Steps 400 frames of 0.01 s, 4 s in all, which leaves room after the latest moment expected
// below, the score at 2.5 s. Only the first sighting of each picture and of the score is kept.
Timeline RunStarAnimation(engine::Engine& e, Match3::GameOver& screen, int starCount) {
  const float dt = 0.01f;
  Timeline seen;
  screen.ShowWin(1234, starCount);
  for (int frame = 1; frame <= 400; ++frame) {
    e.Step(dt);
    const float t = static_cast<float>(frame) * dt;
    int visible = -1, count = 0;
    for (size_t i = 0; i < screen.stars.size(); ++i)
      if (screen.stars[i]->visible) visible = static_cast<int>(i), ++count;
    // A frame with two pictures visible gives a count of 2 and is not recorded, so a picture that
    // never stands alone is missing from the map and fails the size check.
    if (count == 1 && !seen.star.count(visible)) seen.star[visible] = t;
    if (screen.scoreText->visible && seen.score < 0) seen.score = t;
  }
  return seen;
}

TEST_F(GameOverTest, WinAnimatesTheStarsInHalfSecondSteps) {
  struct Case {
    int starCount;
    bool onlyScore;
    std::map<int, float> star;
    float score;  // -1: never
  };
  // Pictures 0 up to the star count follow one another every 0.5 s and the score comes one step
  // later: for 3 stars, picture 3 at 2.0 s and the score at 2.5 s.
  const Case cases[] = {
      {3, false, {{0, 0.5f}, {1, 1.0f}, {2, 1.5f}, {3, 2.0f}}, 2.5f},
      {0, false, {{0, 0.5f}}, 1.0f},
      {4, false, {}, 0.5f},  // no picture for that count: straight to the score
      {2, true, {{0, 0.5f}, {1, 1.0f}, {2, 1.5f}}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.starCount << " stars, onlyScore " << c.onlyScore);
    Open("Level09");
    // Set after Open, because Open replaces the card that screen points to.
    screen->onlyScore = c.onlyScore;
    Timeline seen = RunStarAnimation(*e, *screen, c.starCount);
    ASSERT_EQ(seen.star.size(), c.star.size());
    // The tolerance is two and a half frames. An index that was never seen reads as 0 here, which
    // fails too, as no expected time is below 0.5.
    for (auto& [index, at] : c.star) EXPECT_NEAR(seen.star[index], at, 0.025f) << "star " << index;
    if (c.score < 0)
      EXPECT_LT(seen.score, 0);
    else
      EXPECT_NEAR(seen.score, c.score, 0.025f);
    // Holds in the onlyScore case as well: the text is filled in even when the label stays hidden.
    EXPECT_EQ(screen->scoreText->text, "1234");
  }
}

TEST_F(GameOverTest, WinOpensThePanelAndPausingFreezesTheAnimation) {
  Open("Level09");
  screen->ShowWin(500, 1);
  EXPECT_TRUE(Part("")->ActiveFlag());
  EXPECT_FALSE(screen->loseText->visible);
  EXPECT_FALSE(screen->scoreText->visible);
  EXPECT_EQ(Get<engine::Animator>(*e, "GameOver")->CurrentState(), "GameOverShow");
  e->SetTimeScale(0);
  levels_test::Run(*e, 3.0f);
  EXPECT_FALSE(screen->stars[0]->visible);
  e->SetTimeScale(1);
  // With one star, picture 0 is due at 0.5 s and picture 1 at 1.0 s, so 0.52 s ends while picture
  // 0 is the one showing.
  levels_test::Run(*e, 0.52f);
  EXPECT_TRUE(screen->stars[0]->visible);
}

TEST_F(GameOverTest, LossHidesTheWinPartsWithoutAnimatingStars) {
  Open("Level09");
  // Gives the next level a known saved value for the last of the four log lines checked below.
  e->Store().SetString("Level10", "Unlock");
  screen->ShowLose();
  EXPECT_TRUE(Part("")->ActiveFlag());
  EXPECT_FALSE(Part("Passed")->ActiveFlag());
  EXPECT_FALSE(Part("ScoreParent")->ActiveFlag());
  EXPECT_FALSE(Part("Done")->ActiveFlag());
  EXPECT_TRUE(screen->loseText->visible);
  EXPECT_EQ(Get<engine::Animator>(*e, "GameOver")->CurrentState(), "GameOverShow");
  levels_test::Run(*e, 3.0f);
  for (auto& star : screen->stars) EXPECT_FALSE(star->visible);
  // The diagnostic lines name the scene, its number, the next level and its
  // saved value; nothing is written.
  const auto& lines = e->GetLog().Lines();
  auto at = std::find(lines.begin(), lines.end(), "Level09");
  ASSERT_NE(at, lines.end());
  // The line found and the three after it must exist before at[1] to at[3] are read.
  ASSERT_GE(lines.end() - at, 4);
  EXPECT_EQ(at[1], "9");
  EXPECT_EQ(at[2], "Level10");
  EXPECT_EQ(at[3], "Unlock");
}

TEST_F(GameOverTest, DoneLoadsTheNextLevelOrItsTutorialAtFullSpeed) {
  struct Case {
    const char* scene;
    bool nextHasTutorial;
    bool tutorialDone;
    const char* loaded;
  };
  const Case cases[] = {
      {"Level09", false, false, "Level10"},
      {"Level12", false, false, "Level13"},
      {"Level04", true, false, "Level05a"},
      {"Level04", true, true, "Level05"},
      {"Level04", false, false, "Level05"},
      {"Plain", false, false, "Plain"},  // no digits: nothing loads
      {"Level99999999999", false, false, "Level99999999999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    // Without this, the Level05a key saved by one case would still be there for the next.
    e->Store().DeleteAll();
    if (c.tutorialDone) e->Store().SetString("Level05a", "Done");
    Open(c.scene);
    screen->nextlevelIsTreaning = c.nextHasTutorial;
    // Stopped on purpose, so that the 1.0 checked below can only come from the click or the load
    // it starts.
    e->SetTimeScale(0);
    screen->OnDoneClicked();
    e->Step(0.01f);
    EXPECT_EQ(e->ActiveSceneName(), c.loaded);
    EXPECT_EQ(e->TimeScale(), 1.0f);
  }
  EXPECT_GE(levels_test::LogCount(*e, "TREANING valid= Level05a"), 1);
}

TEST_F(GameOverTest, ReplayReloadsTheSceneAtFullSpeed) {
  Open("Level12");
  screen->ShowLose();
  e->SetTimeScale(0);
  screen->OnReplayClicked();
  e->Step(0.01f);
  EXPECT_EQ(e->ActiveSceneName(), "Level12");
  EXPECT_EQ(e->TimeScale(), 1.0f);
  // Looked up again because the reload builds the scene anew, and screen was fetched from the
  // scene before it.
  auto* fresh = Get<Match3::GameOver>(*e, "GameOver");
  EXPECT_EQ(fresh->LastShown(), Match3::GameOver::Shown::None);
  EXPECT_FALSE(Part("")->ActiveFlag());
}

}  // namespace
