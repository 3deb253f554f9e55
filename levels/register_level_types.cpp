/*
 * Tells the engine's registry which level types scene files can name, and under which strings
 * their members are found. Each type gets one chain of calls: Field ties a string to a data
 * member, Op ties one to a method, and Order places the type's start step among the others. Lower
 * orders start first: the displays at -10, then the level kinds, which give no order, LevelScore
 * at 10, LevelReadout at 20, LevelNumbersText at 30 and ScreenLayout at 100. RegisterMomentTypes,
 * called at the end, adds more types on the same scale.
 */
#include "board/game_grid.h"
#include "engine/registry.h"
#include "levels/button_row.h"
#include "levels/feedback_buzz.h"
#include "levels/feedback_sounds.h"
#include "levels/feedback_tally.h"
#include "levels/game_over.h"
#include "levels/hud.h"
#include "levels/level.h"
#include "levels/level_moves.h"
#include "levels/level_numbers_text.h"
#include "levels/level_obstacles.h"
#include "levels/level_readout.h"
#include "levels/level_score.h"
#include "levels/level_timer.h"
#include "levels/player_prefs_done.h"
#include "levels/results_reason.h"
#include "levels/results_score.h"
#include "levels/scr01_hud.h"
#include "levels/screen_layout.h"
#include "levels/words.h"

namespace Match3 {

// Registers this subsystem's behaviour types, enums and records by the names
// scene files use.
void RegisterMomentTypes(engine::Registry& r);  // register_moment_types.cpp

// LevelTimer and PlayerPrefsDone declare this function a friend, so its name, namespace and
// signature must keep matching those declarations. The strings below are what scene files hold: a
// C++ member can be renamed freely if its string stays, but a changed string no longer matches
// scenes that use the old one.
void RegisterLevelTypes(engine::Registry& r) {
  // This registers no type: it passes the address of BuzzFor to SetFeedbackFelt, so whoever calls
  // this function for its types gets that connection as well.
  SetFeedbackFelt(&BuzzFor);
  r.Enum<LevelType>("Match3.LevelType", {{"Timer", LevelType::Timer},
                                         {"Obstacle", LevelType::Obstacle},
                                         {"Moves", LevelType::Moves},
                                         {"OnlyScore", LevelType::OnlyScore}});

  // Holds what the level kinds share. The level's type is not a field here; LevelTimer, for one,
  // sets its own in OnSceneReady.
  r.Type<Level>("Match3.Level")
      .Field("gameGrid", &Level::gameGrid)
      .Field("hud", &Level::hud)
      .Field("score1Star", &Level::score1Star)
      .Field("score2Star", &Level::score2Star)
      .Field("score3Star", &Level::score3Star);

  // The second template argument names the base, so gameGrid, hud and the star scores are listed
  // under Level and not repeated. Two flags change how this one type is played: with
  // ObstaclesLevel set, StandingOf reports an obstacle goal that the target score wins too, and
  // onlyScoreLevel is what LevelScore checks before it rewrites the score label.
  r.Type<LevelMoves, Level>("Match3.LevelMoves")
      .Field("numMoves", &LevelMoves::numMoves)
      .Field("targetScore", &LevelMoves::targetScore)
      .Field("onlyScoreLevel", &LevelMoves::onlyScoreLevel)
      .Field("playerPrefsDone", &LevelMoves::playerPrefsDone)
      .Field("ObstaclesLevel", &LevelMoves::ObstaclesLevel)
      .Field("obstacleTypes", &LevelMoves::obstacleTypes)
      .Field("forSetStartHudUbstacles", &LevelMoves::forSetStartHudUbstacles);

  // Has no targetScore, unlike LevelMoves, so a standing made from it keeps a target of 0 and
  // scoreWinsToo stays false.
  r.Type<LevelObstacles, Level>("Match3.LevelObstacles")
      .Field("numMoves", &LevelObstacles::numMoves)
      .Field("obstacleTypes", &LevelObstacles::obstacleTypes);

  // The time is in whole seconds: 90 opens the display at "1:30". It is not marked
  // FrameCallOnlyShows, and its OnFrame does more than show: it adds up the time and decides the
  // level.
  r.Type<LevelTimer, Level>("Match3.LevelTimer")
      .Field("timeInSeconds", &LevelTimer::timeInSeconds)
      .Field("targetScore", &LevelTimer::targetScore);

  // Beside LevelMoves on the same object; after it, so its "0/<target>"
  // score text is the one the level opens with.
  r.Type<LevelScore>("Match3.LevelScore")
      .Field("numMoves", &LevelScore::numMoves)
      .Field("targetScoreHide", &LevelScore::targetScoreHide)
      .Field("hudFOrsetTableScore", &LevelScore::hudFOrsetTableScore)
      .Field("targetScore", &LevelScore::targetScore)
      .Field("currentScore", &LevelScore::currentScore)
      .Order(10);

  // The display takes its mode flags before the level kinds write through it.
  r.Type<Hud>("Match3.Hud")
      .Field("level", &Hud::level)
      .Field("gameOver", &Hud::gameOver)
      .Field("remainingText", &Hud::remainingText)
      .Field("remainingSubText", &Hud::remainingSubText)
      .Field("targetText", &Hud::targetText)
      .Field("targetTextTest", &Hud::targetTextTest)
      .Field("targetSubtext", &Hud::targetSubtext)
      .Field("scoreText", &Hud::scoreText)
      .Field("stars", &Hud::stars)
      .Field("HngehogTableScore", &Hud::HngehogTableScore)
      .Order(-10);

  // Registered without a base, so it lists its own fields; one added to Hud above is not added
  // here. It shares Hud's order and so also starts before the level kinds.
  r.Type<Scr01Hud>("Match3.Scr01Hud")
      .Field("level", &Scr01Hud::level)
      .Field("gameOver", &Scr01Hud::gameOver)
      .Field("remainingText", &Scr01Hud::remainingText)
      .Field("remainingSubText", &Scr01Hud::remainingSubText)
      .Field("targetText", &Scr01Hud::targetText)
      .Field("targetTextTest", &Scr01Hud::targetTextTest)
      .Field("targetSubtext", &Scr01Hud::targetSubtext)
      .Field("scoreText", &Scr01Hud::scoreText)
      .Field("stars", &Scr01Hud::stars)
      .Order(-10);

  // The two Op entries make methods reachable by name, as Field does for data, so a scene that
  // names one depends on the string and not on the C++ name.
  r.Type<GameOver>("Match3.GameOver")
      .Field("screenParent", &GameOver::screenParent)
      .Field("scoreParent", &GameOver::scoreParent)
      .Field("loseText", &GameOver::loseText)
      .Field("scoreText", &GameOver::scoreText)
      .Field("PassedText", &GameOver::PassedText)
      .Field("stars", &GameOver::stars)
      .Field("onlyScore", &GameOver::onlyScore)
      .Field("nextlevelIsTreaning", &GameOver::nextlevelIsTreaning)
      .Field("buttonDone", &GameOver::buttonDone)
      .Op("OnReplayClicked", &GameOver::OnReplayClicked)
      .Op("OnDoneClicked", &GameOver::OnDoneClicked);

  // The two prefs flags choose what OnCreate writes, and one marker may carry both.
  r.Type<PlayerPrefsDone>("Match3.PlayerPrefsDone")
      .Field("prefsTreaning", &PlayerPrefsDone::prefsTreaning)
      .Field("prefsLevelDone", &PlayerPrefsDone::prefsLevelDone)
      .Field("LevelTest", &PlayerPrefsDone::LevelTest);

  // What the game adds beside the level rules: words in five languages, the
  // feedback sounds, the readout strip and the results card's reasons.
  r.Record<Words>("Match3.Words")
      .Field("En", &Words::En)
      .Field("Ru", &Words::Ru)
      .Field("Uk", &Words::Uk)
      .Field("Ger", &Words::Ger)
      .Field("Kor", &Words::Kor);

  // Has no fields to set, but still needs its name here for a scene to place it.
  r.Type<FeedbackTally>("Match3.FeedbackTally");

  // The runningLow and noMoves entries match by name the events that LowWarning raises and
  // NoMovesNotice waits for.
  r.Type<FeedbackSounds>("Match3.FeedbackSounds")
      .Field("swap", &FeedbackSounds::swap)
      .Field("refusedSwap", &FeedbackSounds::refusedSwap)
      .Field("clear", &FeedbackSounds::clear)
      .Field("cascadeClears", &FeedbackSounds::cascadeClears)
      .Field("specialMade", &FeedbackSounds::specialMade)
      .Field("specialFired", &FeedbackSounds::specialFired)
      .Field("obstacleHit", &FeedbackSounds::obstacleHit)
      .Field("obstacleBroken", &FeedbackSounds::obstacleBroken)
      .Field("star", &FeedbackSounds::star)
      .Field("win", &FeedbackSounds::win)
      .Field("loss", &FeedbackSounds::loss)
      .Field("hint", &FeedbackSounds::hint)
      .Field("noMoves", &FeedbackSounds::noMoves)
      .Field("cascade", &FeedbackSounds::cascade)
      .Field("runningLow", &FeedbackSounds::runningLow)
      .Field("goalShown", &FeedbackSounds::goalShown);

  // Registered ahead of the type it is nested in, the order RegisterMomentTypes also keeps for
  // PointsLook::Tier and PointsLook.
  r.Record<LevelReadout::Icon>("Match3.LevelReadout.Icon")
      .Field("kind", &LevelReadout::Icon::kind)
      .Field("icon", &LevelReadout::Icon::icon);
  // After the level kinds, so the strip opens with the level's own numbers.
  r.Type<LevelReadout>("Match3.LevelReadout")
      .Field("scoreText", &LevelReadout::scoreText)
      .Field("goalText", &LevelReadout::goalText)
      .Field("scoreWords", &LevelReadout::scoreWords)
      .Field("toGoWords", &LevelReadout::toGoWords)
      .Field("reachedWords", &LevelReadout::reachedWords)
      .Field("obstaclesWords", &LevelReadout::obstaclesWords)
      .Field("missedWords", &LevelReadout::missedWords)
      .Field("eitherWords", &LevelReadout::eitherWords)
      .Field("icons", &LevelReadout::icons)
      .Field("iconsCentre", &LevelReadout::iconsCentre)
      .Field("iconSpacing", &LevelReadout::iconSpacing)
      .Field("goalRowRight", &LevelReadout::goalRowRight)
      .Field("iconGap", &LevelReadout::iconGap)
      .Field("lostStarsColor", &LevelReadout::lostStarsColor)
      .Order(20)
      .FrameCallOnlyShows();

  // Gives no Order, so its start step comes with the level kinds and before LevelReadout's.
  r.Type<ResultsReason>("Match3.ResultsReason")
      .Field("gameOver", &ResultsReason::gameOver)
      .Field("reasonText", &ResultsReason::reasonText)
      .Field("lossScoreText", &ResultsReason::lossScoreText)
      .Field("bonusText", &ResultsReason::bonusText)
      .Field("lateText", &ResultsReason::lateText)
      .Field("movesOutObstaclesWords", &ResultsReason::movesOutObstaclesWords)
      .Field("movesOutScoreWords", &ResultsReason::movesOutScoreWords)
      .Field("movesOutBothWords", &ResultsReason::movesOutBothWords)
      .Field("timeUpWords", &ResultsReason::timeUpWords)
      .Field("scoreWords", &ResultsReason::scoreWords)
      .Field("lateWords", &ResultsReason::lateWords)
      .Field("bonusWords", &ResultsReason::bonusWords)
      .Field("bonusSeconds", &ResultsReason::bonusSeconds)
      .Field("bonusDelay", &ResultsReason::bonusDelay);

  // After the translated labels, so it fills in the text they were given.
  r.Type<LevelNumbersText>("Match3.LevelNumbersText").Order(30).FrameCallOnlyShows();

  r.Type<ResultsScore>("Match3.ResultsScore")
      .Field("gameOver", &ResultsScore::gameOver)
      .Field("caption", &ResultsScore::caption)
      .FrameCallOnlyShows();

  // After the scene's own start steps (a backdrop that resets its scale), so
  // the first frame is drawn laid out.
  r.Type<ScreenLayout>("Match3.ScreenLayout")
      .Field("camera", &ScreenLayout::camera)
      .Field("board", &ScreenLayout::board)
      .Field("above", &ScreenLayout::above)
      .Field("below", &ScreenLayout::below)
      .Field("corner", &ScreenLayout::corner)
      .Field("overlays", &ScreenLayout::overlays)
      .Field("overBoard", &ScreenLayout::overBoard)
      .Field("covers", &ScreenLayout::covers)
      .Field("frame", &ScreenLayout::frame)
      .Field("gap", &ScreenLayout::gap)
      .Field("sideBySideAspect", &ScreenLayout::sideBySideAspect)
      .Field("uprightCellPixels", &ScreenLayout::uprightCellPixels)
      .Field("sideBySideCellPixels", &ScreenLayout::sideBySideCellPixels)
      .Field("largestCellPixels", &ScreenLayout::largestCellPixels)
      .LayoutStep(&ScreenLayout::LayOutFor)
      .Order(100);
  // Also without an Order, so its start step comes before ScreenLayout's.
  r.Type<ButtonRow>("Match3.ButtonRow").Field("gap", &ButtonRow::gap);
  // Without this call GoalCard, Celebration, StarBar, LowWarning and the others there would have
  // no registered name. Words is registered by now, and NoMovesNotice has a field of that type.
  // The orders given there fit between those above: StarBar shares 20 with LevelReadout, GoalCard
  // has 30 and CardAfterGoal 31, so they all start before ScreenLayout at 100.
  RegisterMomentTypes(r);
}

}  // namespace Match3
