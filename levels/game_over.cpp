#include "levels/game_over.h"

#include <string>

#include "board/feedback.h"
#include "engine/engine.h"
#include "levels/level_number.h"
#include "saved_state/saved_state.h"

namespace Match3 {

void GameOver::OnSceneReady() {
  if (engine::SceneObject* panel = screenParent.Get()) panel->SetActive(false);
  for (auto& star : stars)
    if (star) star->visible = false;
}

void GameOver::PlayOpening() {
  if (auto* animator = Object().GetBehaviour<engine::Animator>()) animator->Play("GameOverShow");
}

void GameOver::TakeBackTheWin() {
  StopRoutine("ShowWinCoroutine");
  for (auto& star : stars)
    if (star) star->visible = false;
  if (engine::TextLabel* lose = loseText.Get()) lose->visible = true;
}

void GameOver::ShowLose() {
  // A loss shown over a win (the last obstacle went with the last move's own
  // match, and then the score fell short): the card on top is the loss's
  // alone, with its own title and no stars. The win's unlock stays.
  if (shown_ == Shown::Win) TakeBackTheWin();
  shown_ = Shown::Lose;
  ++lossesShown_;
  if (engine::SceneObject* passed = PassedText.Get()) passed->SetActive(false);
  if (engine::SceneObject* panel = screenParent.Get()) panel->SetActive(true);
  if (engine::SceneObject* score = scoreParent.Get()) score->SetActive(false);

  const std::string nextLevel = NextLevelKeyOfActiveScene(*this, &levelSurogat);
  LogLine(SavedState(Store()).LevelValue(nextLevel));

  if (engine::SceneObject* done = buttonDone.Get()) done->SetActive(false);
  PlayOpening();
}

void GameOver::ShowWin(int score, int starCount) {
  shown_ = Shown::Win;
  ++winsShown_;
  shownStars_ = starCount;
  if (engine::SceneObject* panel = screenParent.Get()) panel->SetActive(true);
  if (engine::TextLabel* lose = loseText.Get()) lose->visible = false;
  if (engine::TextLabel* label = scoreText.Get()) {
    label->text = std::to_string(score);
    label->visible = false;
  }
  PlayOpening();
  StartRoutine(ShowWinCoroutine(starCount), "ShowWinCoroutine");
}

engine::Routine GameOver::ShowWinCoroutine(int starCount) {
  co_await engine::Seconds{0.5f};
  // Each picture replaces the one before, so the stars seem to fill up one
  // by one; a count without a picture skips straight to the score.
  if (starCount < static_cast<int>(stars.size())) {
    for (int i = 0; i <= starCount; ++i) {
      if (engine::ImageElement* star = stars[static_cast<size_t>(i)].Get()) star->visible = true;
      if (i >= 1)
        if (engine::ImageElement* before = stars[static_cast<size_t>(i - 1)].Get())
          before->visible = false;
      if (i >= 1) RaiseFeedback(*this, FeedbackEvent::Star);
      co_await engine::Seconds{0.5f};
    }
  }
  if (!onlyScore)
    if (engine::TextLabel* label = scoreText.Get()) label->visible = true;
}

std::optional<int> GameOver::ConvertStringToInt(const std::string& input) {
  return LevelNumberFromDigits(input);
}

void GameOver::OnDoneClicked() {
  engine::Engine& e = GetEngine();
  e.SetTimeScale(1);
  std::optional<int> number = ConvertStringToInt(e.ActiveSceneName());
  // Without a usable number in the scene name, no scene is loaded.
  if (!number) return;
  // Widened first, so adding 1 to the largest int cannot overflow.
  long long next = static_cast<long long>(*number) + 1;
  LogLine("result =" + std::to_string(next));
  // Numbers are padded to two digits: 8 leads to "Level09" and 9 to "Level10".
  std::string prefix = next < 10 ? "Level0" : "Level";
  std::string level = prefix + std::to_string(next);
  std::string tutorial = level + "a";
  LogLine(tutorial);
  LogLine(level);
  // Progress is looked up under the level's name, not the tutorial's: the entry for "Level05"
  // decides whether "Level05a" is loaded.
  if (nextlevelIsTreaning && !SavedState(Store()).IsTutorialDone(level)) {
    LogLine("TREANING valid= " + tutorial);
    e.LoadScene(tutorial);
    return;
  }
  e.LoadScene(level);
}

void GameOver::OnReplayClicked() {
  engine::Engine& e = GetEngine();
  e.SetTimeScale(1);
  e.LoadScene(e.ActiveSceneName());
}

}  // namespace Match3
