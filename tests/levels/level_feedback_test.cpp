// What a level tells the player, played on the game's own levels: the
// readout row after moves in each kind of level, the reasons on the loss
// card, the bonus counting up on a win, and the sounds of the moments.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "board/game_grid.h"
#include "board/game_piece.h"
#include "board/swap_finder.h"
#include "engine/components.h"
#include "engine/engine.h"
#include "levels/game_over.h"
#include "levels/level.h"
#include "levels/level_moves.h"
#include "levels/level_obstacles.h"
#include "levels/level_timer.h"
#include "tests/support/test_engine.h"

namespace levels_test {
namespace {

class GameLevel {
public:
  explicit GameLevel(const std::string& scene, const std::string& lang = "En") {
    engine::EngineConfig config = testsupport::TestEngineConfig(testsupport::GameContentDir());
    e_ = std::make_unique<engine::Engine>(std::move(config));
    std::string error;
    EXPECT_TRUE(e_->LoadSceneList(&error)) << error;
    e_->Store().SetString("lang", lang);
    EXPECT_TRUE(e_->LoadSceneNow(e_->SceneIndex(scene), &error)) << scene << ": " << error;
    Still();
  }

  engine::Engine& E() { return *e_; }
  template <class T>
  T* Get(const std::string& path) {
    engine::SceneObject* o = e_->FindByPath(path);
    return o ? o->GetBehaviour<T>() : nullptr;
  }
  std::string Text(const std::string& path) {
    auto* label = Get<engine::TextLabel>(path);
    return label ? label->text.Str() : "<no label at " + path + ">";
  }
  Match3::GameGrid& Grid() { return *Get<Match3::GameGrid>("GameGrid"); }
  Match3::Level& Rules() { return *Get<Match3::Level>("Level"); }

  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60) e_->Step(1.0f / 60);
  }
  void Still() {
    for (int i = 0; i < 60 * 60 && Grid().IsFilling(); ++i) e_->Step(1.0f / 60);
    e_->Step(1.0f / 60);
  }
  // The first swap the board takes, made as the player makes it.
  void Move() {
    const auto moves = Match3::AcceptedSwaps(Grid());
    ASSERT_FALSE(moves.empty());
    const Match3::SwapMove& m = moves.front();
    Grid().SwapPieces(Grid().PieceAt(m.ax, m.ay), Grid().PieceAt(m.bx, m.by));
    Still();
  }
  bool Played(const std::string& file) {
    const auto& played = e_->PlayedSounds();
    return std::find(played.begin(), played.end(), file) != played.end();
  }

private:
  std::unique_ptr<engine::Engine> e_;
};

int ObstaclesLeft(Match3::Level& level) {
  if (auto* moves = dynamic_cast<Match3::LevelMoves*>(&level)) return moves->NumObstaclesLeft();
  return dynamic_cast<Match3::LevelObstacles&>(level).NumObstaclesLeft();
}

int ObstaclesLeftOrShort(GameLevel& l) {
  if (l.Get<Match3::LevelObstacles>("Level")) return ObstaclesLeft(l.Rules());
  const int target = l.Get<Match3::LevelTimer>("Level")
                         ? l.Get<Match3::LevelTimer>("Level")->targetScore
                         : l.Get<Match3::LevelMoves>("Level")->targetScore;
  return target - l.Rules().CurrentScore();
}

TEST(LevelReadout, FollowsTheScoreAndTheGoalInEveryKindOfLevel) {
  struct Case {
    const char* scene;
    const char* goalLabel;
    bool obstacles;
  };
  for (const Case c :
       {Case{"Level01", "Hud/Readout/Goal", false}, Case{"Level03", "Hud/Readout/Goal", true},
        Case{"Level04", "Hud/Target", true}, Case{"Level05", "Hud/Readout/Goal", false}}) {
    SCOPED_TRACE(c.scene);
    GameLevel l(c.scene);
    for (int i = 0; i < 3 && !l.Grid().IsGameOver(); ++i) l.Move();
    const int score = l.Rules().CurrentScore();
    EXPECT_GT(score, 0);
    EXPECT_EQ(l.Text("Hud/Readout/Score"), "Score: " + std::to_string(score));
    if (c.obstacles) {
      const int left = ObstaclesLeft(l.Rules());
      const std::string number = std::to_string(left);
      EXPECT_EQ(l.Text(c.goalLabel),
                c.goalLabel == std::string("Hud/Target") ? number : number + " left");
      // A picture for each kind still on the board, none for a kind gone.
      for (const char* kind : {"Bubble", "Stone", "WoodBox"}) {
        const auto type = kind == std::string("Bubble")  ? Match3::PieceType::Bubble
                          : kind == std::string("Stone") ? Match3::PieceType::Stone
                                                         : Match3::PieceType::WoodBox;
        const bool onBoard = !l.Grid().GetPiecesOfType(type).empty();
        const bool counted = c.scene != std::string("Level03") || type == Match3::PieceType::Bubble;
        EXPECT_EQ(l.E().FindByPath(std::string("Hud/Readout/Icons/") + kind)->ActiveFlag(),
                  onBoard && counted)
            << kind;
      }
    } else {
      const int toGo = ObstaclesLeftOrShort(l);
      EXPECT_EQ(l.Text(c.goalLabel), toGo > 0 ? std::to_string(toGo) + " to go" : "Goal reached!");
    }
  }
}

TEST(LevelReadout, TheTimerCountsDownBesideIt) {
  GameLevel l("Level05");
  while (l.Get<Match3::LevelTimer>("Level")->Elapsed() < 10.5f) l.E().Step(1.0f / 60);
  // Whole seconds left, as minutes and seconds with the display's own "/".
  const int left = l.Get<Match3::LevelTimer>("Level")->timeInSeconds - 11;
  const std::string seconds = std::to_string(left % 60);
  EXPECT_EQ(l.Text("Hud/Remaining"),
            std::to_string(left / 60) + ":" + (left % 60 < 10 ? "0" : "") + seconds + "/");
  EXPECT_EQ(l.Text("Hud/Readout/Score"), "Score: 0");
}

TEST(LevelReadout, LevelTwoKeepsItsMovesCounter) {
  GameLevel l("Level02");
  const int moves = l.Get<Match3::LevelMoves>("Level")->numMoves;
  l.Move();
  EXPECT_TRUE(l.E().FindByPath("Hud/MovesPart")->IsShown());
  EXPECT_EQ(l.Text("Hud/MovesPart/Remaining"), std::to_string(moves - 1));
}

// Each kind of level loses for its own reason, and the card says which.
TEST(ResultsReason, TheLossCardSaysWhyAndShowsTheScore) {
  struct Case {
    const char* scene;
    const char* reasonStart;
  };
  for (const Case c :
       {Case{"Level01", "Out of moves, "}, Case{"Level04", "Out of moves; obstacles"},
        Case{"Level05", "Time is up, "}}) {
    SCOPED_TRACE(c.scene);
    GameLevel l(c.scene);
    if (auto* timer = l.Get<Match3::LevelTimer>("Level")) {
      timer->timeInSeconds = 1;
      l.Run(1.5f);
    } else {
      if (auto* moves = l.Get<Match3::LevelMoves>("Level")) moves->numMoves = 1;
      if (auto* obstacles = l.Get<Match3::LevelObstacles>("Level")) obstacles->numMoves = 1;
      l.Move();
    }
    l.Still();
    l.Run(0.2f);
    ASSERT_EQ(l.Get<Match3::GameOver>("GameOver")->LastShown(), Match3::GameOver::Shown::Lose);
    const std::string reason = l.Text("GameOver/Screen/Reason");
    EXPECT_EQ(reason.rfind(c.reasonStart, 0), 0u) << reason;
    // The number in the reason: the obstacles left, or the points short.
    int n = ObstaclesLeftOrShort(l);
    EXPECT_NE(reason.find(std::to_string(n)), std::string::npos) << reason;
    EXPECT_EQ(l.Text("GameOver/Screen/LossScore"),
              "Your score: " + std::to_string(l.Rules().CurrentScore()));
    EXPECT_TRUE(l.Played("sounds/lose.wav"));
    // Only Map and Replay are left, and they stand centred.
    const float map = l.E().FindByPath("GameOver/Screen/Buttons/Map")->LocalPosition().x;
    const float replay = l.E().FindByPath("GameOver/Screen/Buttons/Replay")->LocalPosition().x;
    EXPECT_NEAR(map - 0.72f, -(replay + 1.55f), 1e-4f);
  }
}

TEST(ResultsReason, AWinCountsTheMoveBonusUp) {
  GameLevel l("Level04");
  auto& rules = *l.Get<Match3::LevelObstacles>("Level");
  l.Move();
  // The rest of the obstacles reported cleared at once: a win with moves left.
  for (Match3::PieceType kind : rules.obstacleTypes)
    for (Match3::GamePiece* piece : l.Grid().GetPiecesOfType(kind))
      if (rules.NumObstaclesLeft() > 0) rules.OnPieceCleared(piece);
  l.Still();
  ASSERT_EQ(l.Get<Match3::GameOver>("GameOver")->LastShown(), Match3::GameOver::Shown::Win);
  const int bonus =
      (rules.numMoves - rules.MovesUsed()) * Match3::LevelObstacles::ScorePerPieceCleared;
  l.Run(0.8f);
  const std::string midway = l.Text("GameOver/Screen/Bonus");
  l.Run(1.5f);
  EXPECT_EQ(l.Text("GameOver/Screen/Bonus"), "Bonus for moves left: +" + std::to_string(bonus));
  EXPECT_NE(midway, l.Text("GameOver/Screen/Bonus")) << "the bonus counts up, not all at once";
  EXPECT_TRUE(l.Played("sounds/win.wav"));
  EXPECT_TRUE(l.Played("sounds/star.wav"));
}

TEST(FeedbackSounds, SwapsRefusalsAndClearsAreHeardWhileSoundIsOn) {
  GameLevel l("Level01");
  EXPECT_TRUE(l.Played("sounds/music.ogg"));
  Match3::GameGrid& grid = l.Grid();
  // Two neighbours whose swap makes no line: the board refuses it.
  const auto accepted = Match3::AcceptedSwaps(grid);
  bool refused = false;
  for (int x = 0; x + 1 < grid.xDim && !refused; ++x)
    for (int y = 0; y < grid.yDim && !refused; ++y) {
      const bool takes = std::any_of(accepted.begin(), accepted.end(), [&](const auto& m) {
        return m.ax == x && m.ay == y && m.bx == x + 1 && m.by == y;
      });
      auto* a = grid.PieceAt(x, y);
      auto* b = grid.PieceAt(x + 1, y);
      if (takes || !a || !b || !a->IsMovable() || !b->IsMovable()) continue;
      grid.SwapPieces(a, b);
      refused = true;
    }
  ASSERT_TRUE(refused);
  EXPECT_TRUE(l.Played("sounds/refuse.wav"));
  EXPECT_FALSE(l.Played("sounds/swap.wav"));
  l.Still();
  l.Move();
  EXPECT_TRUE(l.Played("sounds/swap.wav"));
  EXPECT_TRUE(l.Played("sounds/clear.wav"));

  // Sound off: the next move is silent.
  l.E().Store().SetString("Sound", "No");
  const std::size_t before = l.E().PlayedSounds().size();
  l.Move();
  EXPECT_EQ(l.E().PlayedSounds().size(), before);
}

}  // namespace
}  // namespace levels_test
