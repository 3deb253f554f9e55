// A level laid out for the screen it is on, and again when the screen turns.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/game_grid.h"
#include "engine/components.h"
#include "engine/engine.h"
#include "tests/support/test_engine.h"

namespace levels_test {
namespace {

struct Seen {
  float cellPixels = 0;
  float boardLeft = 0, boardTop = 0, boardWidth = 0;  // screen pixels
  engine::Vec2 card, pause;                           // screen pixels
};

Seen Look(engine::Engine& e) {
  const engine::Camera& camera = *e.ActiveCamera();
  const auto& grid = *e.FindByPath("GameGrid")->GetBehaviour<Match3::GameGrid>();
  Seen s;
  s.cellPixels = e.ScreenSize().y / (2 * camera.ViewHalfHeight());
  const engine::Vec2 first = grid.GetWorldPosition(0, 0);
  const engine::Vec2 corner = camera.WorldToScreen({first.x - 0.5f, first.y + 0.5f, 0});
  s.boardLeft = corner.x;
  s.boardTop = corner.y;
  s.boardWidth = s.cellPixels * static_cast<float>(grid.xDim);
  s.card = camera.WorldToScreen(e.FindByPath("Hud")->Position());
  s.pause = camera.WorldToScreen(e.FindByPath("PauseControl/PauseButton")->Position());
  return s;
}

bool InView(engine::Engine& e, engine::Vec2 p) {
  return p.x > 0 && p.y > 0 && p.x < e.ScreenSize().x && p.y < e.ScreenSize().y;
}

TEST(ScreenLayout, UprightTheBoardSpansTheWidthOnItsSideTheCardStandsBeside) {
  engine::EngineConfig config = testsupport::TestEngineConfig(testsupport::GameContentDir());
  config.screenSize = {390, 844};
  engine::Engine e(std::move(config));
  std::string error;
  ASSERT_TRUE(e.LoadSceneList(&error)) << error;
  ASSERT_TRUE(e.LoadSceneNow(e.SceneIndex("Level04"), &error)) << error;  // 9 x 9
  e.Step(1.0f / 60);

  const Seen upright = Look(e);
  EXPECT_GE(upright.cellPixels, 40);
  EXPECT_GE(upright.boardWidth, 0.92f * 390);
  EXPECT_LT(upright.card.y, upright.boardTop);  // the card over the board
  EXPECT_TRUE(InView(e, upright.card));
  EXPECT_TRUE(InView(e, upright.pause));

  // The phone turns: laid out again in the next frame.
  e.SetScreenSize({844, 390});
  e.Step(1.0f / 60);
  const Seen wide = Look(e);
  EXPECT_GE(wide.cellPixels, 36);
  EXPECT_LT(wide.card.x, wide.boardLeft);  // the card beside the board
  EXPECT_TRUE(InView(e, wide.card));
  EXPECT_TRUE(InView(e, wide.pause));
  EXPECT_LT(wide.pause.x, wide.boardLeft);  // clear of the board

  // And back: the same layout as before, nothing drifted.
  e.SetScreenSize({390, 844});
  e.Step(1.0f / 60);
  const Seen again = Look(e);
  EXPECT_NEAR(again.card.x, upright.card.x, 0.01f);
  EXPECT_NEAR(again.card.y, upright.card.y, 0.01f);
  EXPECT_NEAR(again.pause.y, upright.pause.y, 0.01f);
  EXPECT_NEAR(again.cellPixels, upright.cellPixels, 0.01f);
}

struct Box {
  float left, bottom, right, top;
};

// A picture's rectangle in the world, as drawn.
Box PictureBox(engine::Engine& e, const std::string& path) {
  const engine::SceneObject& o = *e.FindByPath(path);
  const engine::Vec2 size = o.GetBehaviour<engine::ImageElement>()->size;
  const engine::Vec3 at = o.Position(), scale = o.WorldScale();
  const float w = size.x * scale.x / 2, h = size.y * scale.y / 2;
  return {at.x - w, at.y - h, at.x + w, at.y + h};
}

// The scene laid out for the screen in its first frame; null when it does not load.
std::unique_ptr<engine::Engine> StartedOn(const std::string& scene, engine::Vec2 screen) {
  engine::EngineConfig config = testsupport::TestEngineConfig(testsupport::GameContentDir());
  config.screenSize = screen;
  auto e = std::make_unique<engine::Engine>(std::move(config));
  std::string error;
  if (!e->LoadSceneList(&error) || !e->LoadSceneNow(e->SceneIndex(scene), &error)) {
    ADD_FAILURE() << scene << ": " << error;
    return nullptr;
  }
  e->Step(1.0f / 60);
  return e;
}

TEST(ScreenLayout, TheStarBarLiesOnTheLevelCardNotOnTheBricks) {
  for (engine::Vec2 screen :
       {engine::Vec2{390, 844}, engine::Vec2{360, 640}, engine::Vec2{844, 390}}) {
    SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
    const std::unique_ptr<engine::Engine> started = StartedOn("Level09", screen);
    ASSERT_TRUE(started);
    engine::Engine& e = *started;
    const Box card = PictureBox(e, "Hud/Card");
    for (const char* part : {"Hud/StarBar/Frame", "Hud/StarBar/Mark1", "Hud/StarBar/Mark3"}) {
      SCOPED_TRACE(part);
      const Box bar = PictureBox(e, part);
      EXPECT_GT(bar.bottom, card.bottom);
      EXPECT_GT(bar.left, card.left);
      EXPECT_LT(bar.right, card.right);
    }
  }
}

TEST(ScreenLayout, TheNoMovesNoticeStandsOnTheBoardSeenWhole) {
  // Level02's board has eight columns: upright, the notice's banner is wider
  // than the screen as the scene lays it out.
  for (engine::Vec2 screen : {engine::Vec2{390, 844}, engine::Vec2{844, 390}}) {
    SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
    const std::unique_ptr<engine::Engine> started = StartedOn("Level02", screen);
    ASSERT_TRUE(started);
    engine::Engine& e = *started;
    auto& grid = *e.FindByPath("GameGrid")->GetBehaviour<Match3::GameGrid>();
    grid.DeleteAllPiecse();
    ASSERT_TRUE(e.FindByPath("Feedback/NoMovesNotice")->IsShown());
    const engine::Camera& camera = *e.ActiveCamera();
    const Box banner = PictureBox(e, "Feedback/NoMovesNotice/Banner");
    const engine::Vec2 topLeft = camera.WorldToScreen({banner.left, banner.top, 0});
    const engine::Vec2 bottomRight = camera.WorldToScreen({banner.right, banner.bottom, 0});
    const engine::Vec2 first = grid.GetWorldPosition(0, 0);
    const engine::Vec2 last = grid.GetWorldPosition(grid.xDim - 1, grid.yDim - 1);
    EXPECT_GE(banner.left, first.x - 0.5f);
    EXPECT_LE(banner.right, last.x + 0.5f);
    EXPECT_GE(banner.bottom, last.y - 0.5f);
    EXPECT_LE(banner.top, first.y + 0.5f);
    EXPECT_GE(topLeft.x, 0);
    EXPECT_LE(bottomRight.x, screen.x);
  }
}

// Upright, the brick frame beside the board gives way before a cell is
// drawn narrower than a thumb; a board too wide for that spans the screen.
TEST(ScreenLayout, UprightTheBricksGiveWayToCellsOfAThumbsWidth) {
  struct Case {
    const char* scene;
    engine::Vec2 screen;
    float cellPixels;
  };
  const Case cases[] = {
      {"Level01", {360, 640}, 44},          // 8 columns: 352 px of cells, a little frame
      {"Level04", {390, 844}, 390 / 9.f},   // 9 columns: the whole width, no frame
      {"Level01", {430, 932}, 430 / 8.6f},  // room for the whole frame
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " " + std::to_string(c.screen.x));
    const std::unique_ptr<engine::Engine> started = StartedOn(c.scene, c.screen);
    ASSERT_TRUE(started);
    EXPECT_NEAR(Look(*started).cellPixels, c.cellPixels, 0.05f);
  }
}

TEST(ScreenLayout, ACardOverTheLevelKeepsTheLevelCardWholeWhereItFits) {
  enum class Where { Under, Beside, Centred };
  struct Case {
    const char* scene;
    engine::Vec2 screen;
    Where where;
  };
  const Case cases[] = {
      {"Level01", {390, 844}, Where::Under},
      {"Level04", {390, 844}, Where::Under},
      {"Level04", {360, 640}, Where::Under},
      {"Level04", {600, 660}, Where::Centred},  // squat: no room under the card
      {"Level01", {844, 390}, Where::Beside},   // over the board, right of the card
      {"Level04", {1024, 768}, Where::Beside},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " " + std::to_string(c.screen.x));
    const std::unique_ptr<engine::Engine> started = StartedOn(c.scene, c.screen);
    ASSERT_TRUE(started);
    engine::Engine& e = *started;
    const Box level = PictureBox(e, "Hud/Card");
    const float viewY = e.ActiveCamera()->Object().Position().y;
    for (const char* card : {"GameOver/Screen/Card", "Feedback/GoalCard/Card/Panel"}) {
      SCOPED_TRACE(card);
      const Box over = PictureBox(e, card);
      switch (c.where) {
        case Where::Under:
          EXPECT_LT(over.top, level.bottom);
          break;
        case Where::Beside:
          EXPECT_GT(over.left, level.right);
          break;
        case Where::Centred:
          EXPECT_NEAR((over.top + over.bottom) / 2, viewY, 0.01f);
          break;
      }
    }
  }
}

}  // namespace
}  // namespace levels_test
