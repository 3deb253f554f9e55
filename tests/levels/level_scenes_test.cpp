// The game's own level scenes: each loads, has the objects the rules look
// up, opens its display as designed and keeps running.
#include <gtest/gtest.h>

#include <string>

#include "board/game_grid.h"
#include "engine/engine.h"
#include "levels/game_over.h"
#include "levels/hud.h"
#include "levels/level.h"
#include "levels/level_moves.h"
#include "tests/levels/level_scene.h"
#include "tests/support/test_engine.h"

namespace {

using levels_test::Get;

// A scene list that fails to load is recorded as a failure, but the engine is still returned, so
// the calling test goes on and its own checks report what broke next.
std::unique_ptr<engine::Engine> GameEngine() {
  engine::EngineConfig config = testsupport::TestEngineConfig(PRICKLE_CONTENT_DIR);
  auto e = std::make_unique<engine::Engine>(std::move(config));
  std::string error;
  EXPECT_TRUE(e->LoadSceneList(&error)) << error;
  return e;
}

std::string Label(const engine::Ref<engine::TextLabel>& label) {
  return label ? label->text.Str() : "<none>";
}

struct SceneCase {
  const char* scene;
  Match3::LevelType type;
  const char* remaining;
  const char* remainingCaption;
};

TEST(LevelScenes, EveryLevelSceneOpensReadyToPlay) {
  const SceneCase cases[] = {
      {"Level01", Match3::LevelType::Moves, "20", "moves"},
      {"Level02", Match3::LevelType::Moves, "17", "moves"},
      {"Level03", Match3::LevelType::Moves, "10", "moves"},
      {"Level04", Match3::LevelType::Obstacle, "17", "moves remaining"},
      {"Level05", Match3::LevelType::Timer, "0:51/", "time remaining"},
  };
  auto e = GameEngine();
  for (const SceneCase& c : cases) {
    SCOPED_TRACE(c.scene);
    levels_test::Load(*e, c.scene);
    auto* grid = Get<Match3::GameGrid>(*e, "GameGrid");
    auto* level = Get<Match3::Level>(*e, "Level");
    auto* screen = Get<Match3::GameOver>(*e, "GameOver");
    // These stop the whole test, later scenes included, because the pointers are dereferenced from
    // here on.
    ASSERT_TRUE(grid && level && screen && e->ActiveCamera());
    ASSERT_TRUE(e->Find("MetaCorutene"));
    // The level and the grid must point at each other: a link set in one direction only fails
    // here.
    ASSERT_TRUE(level->hud && level->gameGrid.Get() == grid && grid->level.Get() == level);
    EXPECT_EQ(level->Type(), c.type);
    // Checked straight after the load, while the opening fill is still under way; the same call
    // must return false after the five-second run below.
    EXPECT_TRUE(grid->IsFilling());
    EXPECT_FALSE(screen->screenParent->ActiveFlag());
    EXPECT_EQ(screen->stars.size(), 4u);
    Match3::Hud& hud = *level->hud;
    EXPECT_EQ(hud.stars.size(), 4u);
    EXPECT_EQ(Label(hud.remainingSubText), c.remainingCaption);
    // The timer's text changes as time passes, so the timer level is left out here and compared
    // after the run, when it must read 0:45/.
    if (c.type != Match3::LevelType::Timer) {
      EXPECT_EQ(Label(hud.remainingText), c.remaining);
    }
    levels_test::Run(*e, 5.0f);
    EXPECT_FALSE(grid->IsFilling());
    EXPECT_FALSE(grid->IsGameOver());
    // An unchanged scene name shows that nothing loaded another scene during the five seconds.
    EXPECT_EQ(e->ActiveSceneName(), c.scene);
    if (c.type == Match3::LevelType::Timer) {
      EXPECT_EQ(Label(hud.remainingText), "0:45/");
    }
  }
}

TEST(LevelScenes, OnlyScoreLevelShowsTheHedgehogsScoreTable) {
  auto e = GameEngine();
  levels_test::Load(*e, "Level02");
  auto* hud = Get<Match3::Hud>(*e, "Hud");
  EXPECT_EQ(hud->scoreText->text, "0/1000");
  EXPECT_TRUE(e->FindByPath("HngehogTableScore")->ActiveFlag());
  // The moves counter stays: only the target part gives way to the score table.
  EXPECT_TRUE(e->FindByPath("Hud/MovesPart")->ActiveFlag());
  EXPECT_FALSE(e->FindByPath("Hud/TargetPart")->ActiveFlag());
  EXPECT_TRUE(Get<Match3::GameOver>(*e, "GameOver")->nextlevelIsTreaning);
}

TEST(LevelScenes, ObstacleLevelCountsItsBubbles) {
  auto e = GameEngine();
  levels_test::Load(*e, "Level03");
  auto* moves = Get<Match3::LevelMoves>(*e, "Level");
  // The first test expects the Moves type for Level03, yet its level behaviour counts obstacles
  // too. The count and the label on the table must agree, both at 10.
  EXPECT_EQ(moves->NumObstaclesLeft(), 10);
  EXPECT_EQ(Get<engine::TextLabel>(*e, "ObstaclesTable/TargetTextTest")->text, "10");
  // Reaching the level marks its tutorial as played.
  EXPECT_EQ(e->Store().GetString("Level03a"), "Done");
}

}  // namespace
