// The moments around a level's rules, on the game's own levels: the goal
// card at the start, the warning when moves or time run low, the notice of
// a board without moves, and the sounds of buttons and cascades.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/feedback.h"
#include "engine/components.h"
#include "engine/engine.h"
#include "levels/game_over.h"
#include "levels/goal_card.h"
#include "levels/hud.h"
#include "levels/level_moves.h"
#include "levels/level_obstacles.h"
#include "levels/level_timer.h"
#include "levels/low_warning.h"
#include "menus/world_buttons.h"
#include "saved_state/saved_state.h"
#include "story/dialog.h"
#include "tests/levels/game_level.h"

namespace levels_test {
namespace {

// Root path of the goal card. Tests append child names such as /Goal or /Icons/Bubble to it, so
// one change here moves every lookup below the card.
constexpr const char* kCard = "Feedback/GoalCard/Card";

// A missing object and a hidden one both give false. A negative check therefore says most beside a
// positive one on the same path, as where the card is seen first and then gone.
bool Shown(GameLevel& l, const std::string& path) {
  engine::SceneObject* o = l.E().FindByPath(path);
  return o && o->IsShown();
}

// The expected texts are templates whose slots are filled from the loaded rules. The levels can be
// rebalanced without touching this test: the table fixes just the wording, the language and which
// numbers appear.
TEST(GoalCard, TellsTheLevelsOwnGoalLimitAndStarsBeforeTheFirstMove) {
  struct Case {
    const char* scene;
    const char* lang;
    const char* goal;   // with the level's number where it shows one
    const char* limit;  // the same
  };
  const Case cases[] = {
      {"Level01", "En", "Reach {target} points", "Moves: {moves}"},
      {"Level04", "En", "Clear them all: {obstacles}", "Moves: {moves}"},
      {"Level04", "Ru", "Уберите все: {obstacles}", "Ходов: {moves}"},
      {"Level05", "Kor", "{target}점을 모으세요", "시간: {time}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " " + c.lang);
    GameLevel l(c.scene, c.lang, false);
    l.E().Step(1.0f / 60);
    ASSERT_TRUE(Shown(l, kCard));
    Match3::Level& rules = l.Rules();
    std::string goal = c.goal, limit = c.limit;
    // Replaces the first occurrence of the slot and leaves the text alone when the slot is absent.
    // A slot that no branch fills keeps its braces and fails the comparison further down.
    auto put = [](std::string& s, const std::string& slot, int n) {
      if (auto at = s.find(slot); at != std::string::npos)
        s.replace(at, slot.size(), std::to_string(n));
    };
    // Each cast gives null for the other kinds of level, so a row's slots are filled by the branch
    // that fits the scene's rules.
    if (auto* moves = dynamic_cast<Match3::LevelMoves*>(&rules)) {
      put(goal, "{target}", moves->targetScore);
      put(limit, "{moves}", moves->numMoves);
    }
    if (auto* obstacles = dynamic_cast<Match3::LevelObstacles*>(&rules)) {
      put(goal, "{obstacles}", obstacles->NumObstaclesLeft());
      put(limit, "{moves}", obstacles->numMoves);
    }
    if (auto* timer = dynamic_cast<Match3::LevelTimer*>(&rules)) {
      put(goal, "{target}", timer->targetScore);
      // Whole minutes and leftover seconds, the split CountdownText takes: 90 seconds gives 1 and
      // 30, hence "1:30".
      const std::string clock =
          Match3::CountdownText(timer->timeInSeconds / 60, timer->timeInSeconds % 60);
      // 6 is the length of "{time}". The slot must be in the limit text of every timed row: with
      // no match, find returns npos and replace throws.
      limit.replace(limit.find("{time}"), 6, clock);
    }
    EXPECT_EQ(l.Text(std::string(kCard) + "/Goal"), goal);
    EXPECT_EQ(l.Text(std::string(kCard) + "/Limit"), limit);
    EXPECT_EQ(l.Text(std::string(kCard) + "/Star1Score"), std::to_string(rules.score1Star));
    EXPECT_EQ(l.Text(std::string(kCard) + "/Star3Score"), std::to_string(rules.score3Star));
    EXPECT_TRUE(l.Played("sounds/goal.wav"));
  }
}

TEST(GoalCard, ShowsThePicturesOfTheKindsToClear) {
  GameLevel l("Level04", "En", false);
  l.E().Step(1.0f / 60);
  const auto& kinds = l.Get<Match3::LevelObstacles>("Level")->obstacleTypes;
  for (const char* kind : {"Bubble", "Stone", "WoodBox"}) {
    SCOPED_TRACE(kind);
    EXPECT_TRUE(Shown(l, std::string(kCard) + "/Icons/" + kind));
  }
  // Ties the level to the three names in the loop. A fourth kind added to the level fails here
  // instead of going unchecked.
  EXPECT_EQ(kinds.size(), 3u);
  EXPECT_FALSE(Shown(l, std::string(kCard) + "/Icons/WoodBox2"))
      << "a kind the level does not count";
}

// Each way of leaving gets its own level, because the card has to be up again for the second one.
TEST(GoalCard, LeavesAfterTwoSecondsOrAtTheFirstTouch) {
  {
    GameLevel l("Level01", "En", false);
    l.Run(1.5f);
    EXPECT_TRUE(Shown(l, kCard));
    // 1.5 + 0.6 = 2.1 seconds, just past the card's two.
    l.Run(0.6f);
    EXPECT_FALSE(Shown(l, kCard));
  }
  {
    GameLevel l("Level01", "En", false);
    l.E().Step(1.0f / 60);
    ASSERT_TRUE(Shown(l, kCard));
    // One frame carrying a press, with no release. The card has to be gone by the end of that same
    // frame.
    l.E().Step(engine::FrameInput{1.0f / 60, {{engine::PointerEvent::Kind::Down, {10, 10}}}});
    EXPECT_FALSE(Shown(l, kCard));
  }
}

TEST(GoalCard, TheStoryWaitsForItAndThenBeginsAtItsFirstLetter) {
  GameLevel l("Level01", "En", false);
  l.Run(1);
  EXPECT_TRUE(Shown(l, kCard));
  EXPECT_FALSE(Shown(l, "Story")) << "the story waits for the card";
  // 2.3 seconds in all: the card leaves at about two, which gives the story around 0.3 seconds of
  // typing, enough for some letters but hardly for the whole line.
  l.Run(1.3f);
  ASSERT_TRUE(Shown(l, "Story"));
  const std::string typed = l.Text("Story/Text");
  const std::string& first = l.Get<Match3::Dialog>("Story")->lines.front();
  // Needed beside the next check, since an empty text is a prefix of any line and would pass it.
  EXPECT_FALSE(typed.empty());
  // rfind with position 0 can match only at the start, so this asks whether the typed text is a
  // prefix of the first line.
  EXPECT_EQ(first.rfind(typed, 0), 0u) << typed;
}

TEST(GoalCard, LevelFourThenSaysWhatItsNewObstaclesDo) {
  GameLevel l("Level04", "Uk", false);
  l.E().Step(1.0f / 60);
  EXPECT_FALSE(Shown(l, "ObstacleKey/Card")) << "the goal comes first";
  l.Run(2.1f);
  ASSERT_FALSE(Shown(l, kCard));
  EXPECT_TRUE(Shown(l, "ObstacleKey/Card"));
  EXPECT_EQ(l.Text("ObstacleKey/Card/Stump"), "Пень стоїть, фішки ковзають повз");
  l.E().Step(engine::FrameInput{1.0f / 60, {{engine::PointerEvent::Kind::Down, {10, 10}}}});
  EXPECT_FALSE(Shown(l, "ObstacleKey/Card"));
  // Long enough for a second showing to turn up if the key could come back.
  l.Run(6);
  EXPECT_FALSE(Shown(l, "ObstacleKey/Card")) << "once";
}

TEST(GoalCard, APauseTakesItAwayAndTheKeyWaitsForPlayToGoOn) {
  GameLevel l("Level04", "En", false);
  l.E().Step(1.0f / 60);
  ASSERT_TRUE(Shown(l, kCard));
  l.E().SetTimeScale(0);  // as the pause panel does, whether by button or key
  l.E().Step(1.0f / 60);
  EXPECT_FALSE(Shown(l, kCard)) << "not over the pause panel";
  // A second of frames at time scale 0. The key must not take the card's departure as its cue
  // while the game is paused.
  l.Run(1);
  EXPECT_FALSE(Shown(l, "ObstacleKey/Card")) << "not over the pause panel either";
  l.E().SetTimeScale(1);
  // The key is looked for after two frames of resumed play, not in the very frame that ends the
  // pause.
  l.E().Step(1.0f / 60);
  l.E().Step(1.0f / 60);
  EXPECT_TRUE(Shown(l, "ObstacleKey/Card"));
  l.E().SetTimeScale(0);
  l.E().Step(1.0f / 60);
  EXPECT_FALSE(Shown(l, "ObstacleKey/Card"));
}

TEST(GoalCard, StaysAwayFromScenesWithoutALevel) {
  GameLevel l("Level06a", "En", false);
  l.E().Step(1.0f / 60);
  EXPECT_FALSE(Shown(l, kCard));
  EXPECT_FALSE(l.Played("sounds/goal.wav"));
}

TEST(LowWarning, MarksTheLastFiveMovesOnce) {
  GameLevel l("Level04");
  auto& rules = *l.Get<Match3::LevelObstacles>("Level");
  engine::TextLabel& counter = *l.Get<Match3::Hud>("Hud")->remainingText;
  // A copy, while counter is a reference: the later comparison sets the old colour against the
  // live one.
  const engine::Color before = counter.color;
  // Counted from the moves already used, so the start state does not matter. The three moves below
  // leave 6, 5 and 4.
  rules.numMoves = rules.MovesUsed() + 7;
  l.Move();  // six left
  // A move may happen to end the level, and then the sound checks would say nothing about the
  // warning. The assert stops the test there.
  ASSERT_FALSE(l.Grid().IsGameOver());
  EXPECT_FALSE(l.Played("sounds/running_low.wav"));
  l.Move();  // five left
  ASSERT_FALSE(l.Grid().IsGameOver());
  EXPECT_EQ(l.TimesPlayed("sounds/running_low.wav"), 1);
  EXPECT_NE(counter.color.r, before.r) << "the counter changes colour";
  l.Move();
  EXPECT_EQ(l.TimesPlayed("sounds/running_low.wav"), 1) << "once, not at every move";
}

TEST(LowWarning, MarksTheLastTenSecondsAndPulsesTheClock) {
  GameLevel l("Level05");
  auto& rules = *l.Get<Match3::LevelTimer>("Level");
  engine::SceneObject& clock = l.Get<Match3::Hud>("Hud")->remainingText->Object();
  // Stops with about 10.5 seconds left. The next runs lead to about 9.8, just past the threshold,
  // then 9.6, inside the pulse, and 7.6, when the clock has its own size again.
  l.Run(rules.TimeLeft() - 10.5f);
  EXPECT_FALSE(l.Played("sounds/running_low.wav"));
  l.Run(0.7f);
  EXPECT_EQ(l.TimesPlayed("sounds/running_low.wav"), 1);
  l.Run(0.2f);
  EXPECT_GT(clock.LocalScale().x, 1.0f) << "the clock swells while it pulses";
  l.Run(2);
  EXPECT_FLOAT_EQ(clock.LocalScale().x, 1.0f) << "and settles back";
  EXPECT_EQ(l.TimesPlayed("sounds/running_low.wav"), 1);
}

TEST(NoMovesNotice, SaysSoBeforeTheBoardIsFilledAnew) {
  GameLevel l("Level02", "Ger");
  // Called directly, so no board without moves has to be built. The notice and its sound are
  // checked with no frame in between: they must come within this call.
  l.Grid().DeleteAllPiecse();
  EXPECT_TRUE(Shown(l, "Feedback/NoMovesNotice"));
  EXPECT_EQ(l.Text("Feedback/NoMovesNotice/Text"), "Keine Züge mehr: neue Steine!");
  EXPECT_TRUE(l.Played("sounds/no_moves.wav"));
  l.Run(2);
  EXPECT_FALSE(Shown(l, "Feedback/NoMovesNotice"));
}

TEST(ClickSound, EveryButtonOfALevelAndOfTheMapClicksOnce) {
  GameLevel l("Level01");
  for (const char* path : {"PauseControl/PauseButton", "Story"}) {
    SCOPED_TRACE(path);
    // Sounds played earlier stay on record, so each button is judged by the difference. The map
    // below is a fresh level and can expect exactly 1.
    const int before = l.TimesPlayed("sounds/click.wav");
    l.Get<engine::PressableButton>(path)->Click();
    EXPECT_EQ(l.TimesPlayed("sounds/click.wav"), before + 1);
    l.E().Step(1.0f / 60);
  }
  GameLevel map("Menu", "En", false);
  map.E().FindByPath("Level01")->GetBehaviour<engine::PressableButton>()->Click();
  EXPECT_EQ(map.TimesPlayed("sounds/click.wav"), 1);
}

TEST(FeedbackSounds, ACascadeClimbsAndEveryNewSoundStaysOffUnderSoundNo) {
  GameLevel l("Level01");
  // The step is the place in the cascade. Step 9 expects the clear_5 sound, so long cascades stay
  // on the highest one. Each row names a different sound because Played does not tell an old
  // playing from a new one.
  const struct {
    int step;
    const char* sound;
  } clears[] = {{1, "sounds/clear.wav"},
                {2, "sounds/clear_2.wav"},
                {4, "sounds/clear_4.wav"},
                {9, "sounds/clear_5.wav"}};
  for (const auto& c : clears) {
    Match3::RaiseFeedback(l.Grid(), Match3::FeedbackEvent::Clear, c.step);
    EXPECT_TRUE(l.Played(c.sound)) << c.step;
    l.E().Step(1.0f / 60);
  }

  l.E().Store().SetString("Sound", "No");
  // The total over all sounds, so under "No" a sound of any name would show up as a difference at
  // the end.
  const std::size_t before = l.E().PlayedSounds().size();
  for (Match3::FeedbackEvent event :
       {Match3::FeedbackEvent::Hint, Match3::FeedbackEvent::NoMoves, Match3::FeedbackEvent::Cascade,
        Match3::FeedbackEvent::RunningLow, Match3::FeedbackEvent::GoalShown}) {
    Match3::RaiseFeedback(l.Grid(), event, 3);
    // A frame after each event, so that a sound starting a frame late would be counted too.
    l.E().Step(1.0f / 60);
  }
  l.Get<engine::PressableButton>("PauseControl/PauseButton")->Click();
  EXPECT_EQ(l.E().PlayedSounds().size(), before);
}

TEST(StarBar, FillsTowardTheStarsScoresWithAMarkAtEach) {
  GameLevel l("Level01");
  Match3::Level& rules = l.Rules();
  const std::string bar = "Hud/StarBar/";
  // Width of the bar in its own units, centred on 0, so it runs from -3.5 to 3.5. A first star at
  // half of the third star's score would put Mark1 at 0.
  const float width = 7;
  const float s3 = static_cast<float>(rules.score3Star);
  EXPECT_FLOAT_EQ(l.E().FindByPath(bar + "Mark1")->LocalPosition().x,
                  -width / 2 + width * static_cast<float>(rules.score1Star) / s3);
  EXPECT_FLOAT_EQ(l.E().FindByPath(bar + "Mark3")->LocalPosition().x, width / 2);
  l.Move();
  l.E().Step(1.0f / 60);
  ASSERT_GT(rules.CurrentScore(), 0);
  EXPECT_FLOAT_EQ(l.E().FindByPath(bar + "Fill")->LocalScale().x,
                  static_cast<float>(rules.CurrentScore()) / s3);
  // Holds as long as one move scores less than the first star needs.
  EXPECT_EQ(l.Get<engine::ImageElement>(bar + "Mark1")->image.Path(), "images/star_empty.svg");
  // The same piece is reported as cleared again and again, which raises the score without playing
  // moves or changing the board. The loop ends once the first star's score is reached, still short
  // of the third.
  Match3::GamePiece* piece = l.Grid().PieceAt(0, 0);
  while (rules.CurrentScore() < rules.score1Star) rules.OnPieceCleared(piece);
  l.E().Step(1.0f / 60);
  EXPECT_EQ(l.Get<engine::ImageElement>(bar + "Mark1")->image.Path(), "images/star_full.svg");
  EXPECT_EQ(l.Get<engine::ImageElement>(bar + "Mark3")->image.Path(), "images/star_empty.svg");
}

// Every object of the scene named `name`, hidden ones too.
std::vector<engine::SceneObject*> Named(GameLevel& l, const std::string& name) {
  std::vector<engine::SceneObject*> found;
  // A std::function rather than auto, because the lambda calls itself by name.
  std::function<void(engine::SceneObject*)> walk = [&](engine::SceneObject* o) {
    // Destroyed objects can still be met in the tree and must not count as present.
    if (o->Name() == name && !o->IsDestroyed()) found.push_back(o);
    for (engine::SceneObject* child : o->Children()) walk(child);
  };
  for (engine::SceneObject* root : l.E().Roots()) walk(root);
  return found;
}

TEST(Celebration, AWinPopsEachMoveLeftsBonusAndFliesTheStarsIn) {
  GameLevel l("Level04");
  auto& rules = l.WinWithMovesLeft();
  // Read before the frames run, as the number the pops and their sum are held against.
  const int movesLeft = rules.numMoves - rules.MovesUsed();
  ASSERT_GT(movesLeft, 0);
  int popped = 0, pops = 0, stars = 0;
  // Objects come from pools: a new one may take a gone one's place, so the
  // ones counted are held by references that read null once they are gone.
  std::vector<engine::Ref<engine::SceneObject>> seen;
  // Answers and records in one go, so a second call for the same living object gives false. A
  // reference to a gone object reads null and matches nothing, which lets a reused place count as
  // new.
  auto isNew = [&](engine::SceneObject* o) {
    for (const auto& ref : seen)
      if (ref.Get() == o) return false;
    seen.emplace_back(o);
    return true;
  };
  bool confetti = false;
  // Six seconds, looked at after every frame, since the pops and stars come and go and a coarser
  // step could miss some.
  for (int frame = 0; frame < 60 * 6; ++frame) {
    l.E().Step(1.0f / 60);
    confetti = confetti || !Named(l, "Confetti").empty();
    for (engine::SceneObject* pop : Named(l, "BonusPop"))
      if (isNew(pop)) {
        ++pops;
        // The first character is a sign before the number and is dropped. What remains must begin
        // with digits, or stoi throws.
        popped += std::stoi(l.Text(engine::ObjectPathOf(pop) + "/points").substr(1));
      }
    for (engine::SceneObject* star : Named(l, "FlyingStar"))
      if (isNew(star)) ++stars;
  }
  ASSERT_EQ(l.Get<Match3::GameOver>("GameOver")->LastShown(), Match3::GameOver::Shown::Win);
  EXPECT_TRUE(confetti);
  // At most 20 pops appear, yet their sum below still covers every move: with 25 moves left, 20
  // pops share 25 bonuses.
  EXPECT_EQ(pops, std::min(movesLeft, 20));
  EXPECT_EQ(popped, movesLeft * Match3::LevelObstacles::ScorePerPieceCleared)
      << "the pops show the bonus the rules give, no more";
  EXPECT_EQ(stars, l.Get<Match3::GameOver>("GameOver")->ShownStars());
}

TEST(PauseSwitches, TurnTheMapsOwnSoundAndMusicKeys) {
  GameLevel l("Level01");
  l.Get<engine::PressableButton>("PauseControl/PauseButton")->Click();
  l.E().Step(1.0f / 60);
  const std::string panel = "PauseControl/PausePanel/Switches/";
  ASSERT_TRUE(Shown(l, panel + "Sound"));
  // Reads the same store the switches write to, so one object made before the presses serves for
  // both checks.
  Match3::SavedState saved(l.E().Store());
  // Each switch is pressed once and expected to be off, which relies on music and sound both being
  // on at the start.
  l.Get<Buttons>(panel + "Music")->OnPointerUp();
  l.E().Step(1.0f / 60);
  EXPECT_FALSE(saved.MusicOn());
  EXPECT_EQ(l.Get<engine::Sprite>(panel + "Music/Icon")->image.Path(), "images/icon_music_off.svg");
  l.Get<Buttons>(panel + "Sound")->OnPointerUp();
  l.E().Step(1.0f / 60);
  EXPECT_FALSE(saved.SoundOn());
  EXPECT_EQ(l.Get<engine::Sprite>(panel + "Sound/Icon")->image.Path(), "images/icon_sound_off.svg");
}

}  // namespace
}  // namespace levels_test
