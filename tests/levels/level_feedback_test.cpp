// What a level tells the player, played on the game's own levels: the
// readout row after moves in each kind of level, the reasons on the loss
// card, the bonus counting up on a win, and the sounds of the moments.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/game_grid.h"
#include "board/game_piece.h"
#include "board/swap_finder.h"
#include "engine/components.h"
#include "engine/engine.h"
#include "levels/game_over.h"
#include "levels/hud.h"
#include "levels/level.h"
#include "levels/level_moves.h"
#include "levels/level_number.h"
#include "levels/level_numbers.h"
#include "levels/level_obstacles.h"
#include "levels/level_timer.h"
#include "tests/levels/game_level.h"
#include "tests/support/test_engine.h"

namespace levels_test {
namespace {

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
      // Level03 is won by its score as well: "or" before the count.
      EXPECT_EQ(l.Text(c.goalLabel), c.goalLabel == std::string("Hud/Target") ? number
                                     : l.Grid().IsGameOver()                  ? number + " left"
                                                             : "or clear " + number);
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
  auto& rules = l.WinWithMovesLeft();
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
  EXPECT_TRUE(l.Played("sounds/music_level.ogg"));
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

// Every text of the scene, with the path of its object.
void AllTexts(engine::SceneObject& o, const std::string& path,
              std::vector<std::pair<std::string, std::string>>* out) {
  if (auto* label = o.GetBehaviour<engine::TextLabel>()) out->emplace_back(path, label->text.Str());
  for (engine::SceneObject* child : o.Children()) AllTexts(*child, path + "/" + child->Name(), out);
}

// Shows every object that holds a text, so each text is translated and
// filled as it would be when the level brings it in; all but the results
// card, which ends play (its numbers are the results tests').
void ShowEveryText(engine::SceneObject& o) {
  if (o.Name() == "GameOver") return;
  if (o.GetBehaviour<engine::TextLabel>() && !o.IsShown())
    for (engine::SceneObject* up = &o; up; up = up->Parent()) up->SetActive(true);
  for (engine::SceneObject* child : o.Children()) ShowEveryText(*child);
}

std::vector<int> NumbersIn(const std::string& text) {
  std::vector<int> numbers;
  for (std::size_t i = 0; i < text.size();) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
    numbers.push_back(std::stoi(text.substr(i, end - i)));
    i = end;
  }
  return numbers;
}

// The numbers a level's opening texts may show: its moves, target, time (as
// the countdown writes it, in its first second), obstacles, number and the
// score of 0.
std::set<int> NumbersOfTheLevel(GameLevel& l) {
  std::set<int> allowed{0, *Match3::LevelNumberFromDigits(l.E().ActiveSceneName())};
  const Match3::Level& rules = l.Rules();
  allowed.insert({rules.score1Star, rules.score2Star, rules.score3Star});  // the stars' scores
  if (auto* moves = l.Get<Match3::LevelMoves>("Level")) {
    allowed.insert({moves->numMoves, moves->targetScore, moves->NumObstaclesLeft()});
  } else if (auto* obstacles = l.Get<Match3::LevelObstacles>("Level")) {
    allowed.insert({obstacles->numMoves, obstacles->NumObstaclesLeft()});
  } else if (auto* timer = l.Get<Match3::LevelTimer>("Level")) {
    allowed.insert({timer->targetScore, timer->timeInSeconds});
    for (int t : {timer->timeInSeconds, timer->timeInSeconds - 1}) allowed.insert({t / 60, t % 60});
  }
  return allowed;
}

// Tuning a level changes its data, never a number written by hand: every
// number of every level's texts, in every language, is the level's own.
TEST(LevelTexts, EveryNumberShownIsTheLevelsOwnInEveryLanguage) {
  GameLevel list("Level01");
  int levels = 0;
  for (const engine::SceneEntry& entry : list.E().SceneList()) {
    const std::string& scene = entry.name;
    if (scene.size() != 7 || scene.rfind("Level", 0) != 0) continue;
    ++levels;
    for (const char* lang : {"En", "Ru", "Uk", "Ger", "Kor"}) {
      SCOPED_TRACE(scene + " in " + lang);
      GameLevel l(scene, lang);
      const std::set<int> allowed = NumbersOfTheLevel(l);
      for (engine::SceneObject* root : l.E().Roots()) ShowEveryText(*root);
      l.Run(0.05f);
      std::vector<std::pair<std::string, std::string>> texts;
      for (engine::SceneObject* root : l.E().Roots()) AllTexts(*root, root->Name(), &texts);
      for (const auto& [path, text] : texts) {
        EXPECT_EQ(text.find('{'), std::string::npos) << path << " reads \"" << text << "\"";
        for (int n : NumbersIn(text))
          EXPECT_TRUE(allowed.count(n))
              << path << " reads \"" << text << "\": " << n << " is none of the level's numbers";
      }
    }
  }
  EXPECT_GE(levels, 15);
}

TEST(LevelTexts, SlotsTakeTheNumbersAndTheWordsTheNumbersNeed) {
  Match3::LevelNumbers numbers;
  numbers.moves = 21;
  numbers.target = 1000;
  numbers.seconds = 75;
  struct Case {
    const char* lang;
    const char* text;
    const char* filled;
  };
  for (const Case& c : {
           Case{"En", "Reach {target} in {moves|move|moves}!", "Reach 1000 in 21 moves!"},
           Case{"Ru", "за {moves|ход|хода|ходов}", "за 21 ход"},
           Case{"Uk", "{target|очко|очки|очок}", "1000 очок"},
           Case{"Ger", "in {moves|Zug|Zügen}, {time}", "in 21 Zügen, 1:15"},
           Case{"Kor", "{moves|번}", "21 번"},
           Case{"En", "{seconds} s, {level}, {nothing}", "75 s, {level}, {nothing}"},
           Case{"En", "an open {brace", "an open {brace"},
       }) {
    std::string unknown;
    EXPECT_EQ(Match3::FillLevelNumbers(c.text, numbers, c.lang, &unknown), c.filled) << c.text;
  }
  for (const auto& [moves, word] : std::initializer_list<std::pair<int, const char*>>{
           {1, "ход"}, {3, "хода"}, {5, "ходов"}, {11, "ходов"}, {12, "ходов"}, {22, "хода"}}) {
    numbers.moves = moves;
    EXPECT_EQ(Match3::FillLevelNumbers("{moves|ход|хода|ходов}", numbers, "Ru"),
              std::to_string(moves) + " " + word);
  }
  std::string unknown;
  Match3::FillLevelNumbers("{level} {nothing}", numbers, "En", &unknown);
  EXPECT_EQ(unknown, "{level}");
}

// A count of stones and boxes is not called bubbles; a count of bubbles is.
TEST(LevelTexts, TheObstacleCaptionNamesWhatIsCounted) {
  for (const char* scene : {"Level04", "Level07", "Level11", "Level15"}) {
    SCOPED_TRACE(scene);
    GameLevel l(scene, "Ru");
    EXPECT_EQ(l.Text("Hud/TargetCaption"), "препятствий осталось");
  }
  // (A level of bubbles alone keeps "bubbles remaining": the level kinds' test.)
  GameLevel l("Level04");
  EXPECT_EQ(l.Text("Hud/TargetCaption"), "obstacles remaining");
}

// Where clearing the obstacles wins as well as the score, the card says
// both, and a loss names both shortfalls.
TEST(LevelTexts, BothWaysToWinAreSaid) {
  for (const char* scene : {"Level03", "Level09", "Level13"}) {
    SCOPED_TRACE(scene);
    GameLevel l(scene);
    auto& rules = *l.Get<Match3::LevelMoves>("Level");
    EXPECT_EQ(l.Text("Hud/Readout/Goal"), "or clear " + std::to_string(rules.NumObstaclesLeft()));
    rules.numMoves = 1;
    l.Move();
    l.Run(0.2f);
    ASSERT_EQ(l.Get<Match3::GameOver>("GameOver")->LastShown(), Match3::GameOver::Shown::Lose);
    EXPECT_EQ(l.Text("GameOver/Screen/Reason"),
              "Out of moves: " + std::to_string(rules.NumObstaclesLeft()) + " obstacles left and " +
                  std::to_string(rules.targetScore - rules.ScoreAtDecision()) +
                  " points short of the target");
    EXPECT_EQ(l.Text("Hud/Readout/Goal"), std::to_string(rules.NumObstaclesLeft()) + " left");
  }
}

// The count before its pictures: on the row's own goal the pictures end the
// row and the count, however long it reads, ends before the first of them.
TEST(LevelReadout, NoPictureCoversTheCount) {
  for (const char* scene : {"Level03", "Level09", "Level13"})
    for (const char* lang : {"En", "Ru", "Uk", "Ger", "Kor"}) {
      SCOPED_TRACE(std::string(scene) + " in " + lang);
      GameLevel l(scene, lang);
      auto* goal = l.Get<engine::TextLabel>("Hud/Readout/Goal");
      ASSERT_TRUE(goal);
      EXPECT_EQ(goal->align, engine::TextAlign::Right);
      const float countEnd = goal->Object().LocalPosition().x;
      int pictures = 0;
      for (engine::SceneObject* icon : l.E().FindByPath("Hud/Readout/Icons")->Children()) {
        if (!icon->ActiveFlag()) continue;
        ++pictures;
        const float halfWidth = icon->GetBehaviour<engine::ImageElement>()->size.x / 2;
        EXPECT_LE(countEnd, icon->LocalPosition().x - halfWidth) << icon->Name();
      }
      EXPECT_GT(pictures, 0);
    }
}

// Sound "No" silences everything, the level's music too; Music "No" the music.
TEST(FeedbackSounds, SoundOffSilencesTheMusicToo) {
  for (const char* off : {"Sound", "Music"}) {
    SCOPED_TRACE(off);
    GameLevel l("Level01", "En", {{off, "No"}});
    EXPECT_FALSE(l.Played("sounds/music.ogg"));
    EXPECT_FALSE(l.Get<engine::Sound>("Feedback/Music")->IsPlaying());
  }
  GameLevel l("Level01", "En", {{"Sound", "No"}});
  l.E().Store().SetString("Sound", "Yes");
  l.Run(0.1f);
  EXPECT_TRUE(l.Get<engine::Sound>("Feedback/Music")->IsPlaying());
}

// A level opened first, before the map ever chose a language, speaks the
// device's language, as the map does.
TEST(LevelTexts, ALevelOpenedFirstSpeaksTheDevicesLanguage) {
  GameLevel l("Level04", "", {}, engine::SystemLanguage::Russian);
  EXPECT_EQ(l.E().Store().GetString("lang"), "Ru");
  EXPECT_EQ(l.Text("Hud/Title"), "Уровень 4");
  EXPECT_EQ(l.Text("Hud/RemainingCaption"), "ходов осталось");
  GameLevel korean("Level01", "", {}, engine::SystemLanguage::Korean);
  EXPECT_EQ(korean.Text("Hud/Title"), "레벨 1");
}

// The results card of a score-first level keeps its score hidden, and its
// caption with it.
TEST(ResultsScore, AHiddenScoreHasNoCaption) {
  for (const char* scene : {"Level02", "Level08", "Level14"}) {
    SCOPED_TRACE(scene);
    GameLevel l(scene);
    l.Get<Match3::LevelMoves>("Level")->targetScore = 1;
    l.Move();
    l.Run(3.0f);
    ASSERT_EQ(l.Get<Match3::GameOver>("GameOver")->LastShown(), Match3::GameOver::Shown::Win);
    EXPECT_FALSE(l.Get<engine::TextLabel>("GameOver/Screen/ScoreParent/Score")->visible);
    EXPECT_FALSE(l.Get<engine::TextLabel>("GameOver/Screen/ScoreParent/ScoreCaption")->visible);
  }
}

// Under the results card the level steps back whole: the shade reaches past
// every edge of tall and wide screens, the pause button goes (it would still
// take a touch) and so do the hedgehog's tip and tutorial bubble.
TEST(ResultsCard, CoversTheLevelOnEveryScreenShape) {
  GameLevel l("Level01");
  l.Run(2.5f);  // the story comes after the goal card
  const engine::Vec3 pause = l.E().FindByPath("PauseControl/PauseButton")->Position();
  ASSERT_TRUE(l.E().Find("Tip") || l.E().Find("Story"));
  l.Get<Match3::LevelMoves>("Level")->numMoves = 1;
  l.Move();
  l.Run(0.5f);
  ASSERT_EQ(l.Get<Match3::GameOver>("GameOver")->LastShown(), Match3::GameOver::Shown::Lose);
  EXPECT_FALSE(l.E().FindByPath("PauseControl/PauseButton")->IsShown());
  EXPECT_FALSE(l.E().Find("Tip"));
  EXPECT_FALSE(l.E().Find("Story"));
  EXPECT_FALSE(l.E().Find("FirstMove"));
  engine::SceneObject* shade = l.E().FindByPath("GameOver/Screen/Shade");
  EXPECT_EQ(l.E().HitTest(pause), shade);
  // Every corner of tall and wide screens, the level laid out for each.
  auto* area = shade->GetBehaviour<engine::TouchArea>();
  for (const engine::Vec2 screen : {engine::Vec2{360, 800}, engine::Vec2{2340, 1080},
                                    engine::Vec2{390, 844}, engine::Vec2{844, 390}}) {
    l.E().SetScreenSize(screen);
    l.Run(1.0f / 60);
    for (const engine::Vec2 corner :
         {engine::Vec2{0, 0}, engine::Vec2{screen.x, 0}, engine::Vec2{0, screen.y}, screen}) {
      const engine::Vec3 at = l.E().ScreenToWorld(corner);
      EXPECT_TRUE(area->Contains(at))
          << screen.x << "x" << screen.y << ": " << at.x << ", " << at.y;
    }
    EXPECT_EQ(l.E().HitTest(l.E().FindByPath("PauseControl/PauseButton")->Position()), shade);
  }
  const auto* picture = shade->GetBehaviour<engine::ImageElement>();
  EXPECT_EQ(picture->size.x, area->size.x);
  EXPECT_EQ(picture->size.y, area->size.y);
}

}  // namespace
}  // namespace levels_test
