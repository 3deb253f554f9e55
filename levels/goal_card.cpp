#include "levels/goal_card.h"

#include <algorithm>

#include "board/feedback.h"
#include "board/game_grid.h"
#include "engine/engine.h"
#include "engine/scene_object.h"
#include "levels/level.h"
#include "levels/level_standing.h"
#include "levels/level_timer.h"
#include "saved_state/saved_state.h"
#include "story/dialog.h"
#include "story/plot_controller.h"

namespace Match3 {

namespace {
void Write(const engine::Ref<engine::TextLabel>& label, const std::string& text) {
  if (engine::TextLabel* l = label.Get()) l->text = text;
}

// The pause panel stops the level's time.
bool Paused(const engine::Behaviour& b) { return b.GetEngine().TimeScale() == 0; }
}  // namespace

void GoalCard::OnSceneReady() {
  engine::Ref<Level> found;
  const bool hasLevel = SceneLevel(*this, found) != nullptr;
  // Nothing is seen in a simulated play, and a scene without a level has no
  // goal to tell.
  if (!hasLevel || !GetEngine().Drawn()) {
    if (card) card->SetActive(false);
    return;
  }
  Fill();
  if (card) card->SetActive(true);
  HoldStory(true);
  showing_ = true;
  shownFor_ = 0;
  RaiseFeedback(*this, FeedbackEvent::GoalShown);
}

void GoalCard::Fill() {
  engine::Ref<Level> found;
  const Level* level = SceneLevel(*this, found);
  const std::optional<LevelStanding> s = level ? StandingOf(*level) : std::nullopt;
  if (!s) return;
  const std::string lang = SavedState(Store()).Lang();
  const bool obstacles = s->goal == LevelStanding::Goal::Obstacles;
  Write(goalText, obstacles ? WithNumber(obstaclesWords.For(lang), s->obstaclesLeft)
                            : WithNumber(pointsWords.For(lang), s->targetScore));
  // A moves level with obstacles is also won by its score.
  Write(orText,
        obstacles && s->targetScore > 0 ? WithNumber(orPointsWords.For(lang), s->targetScore) : "");
  if (s->timed) {
    const auto* timer = engine::BehaviourAs<LevelTimer>(level);
    const int total = timer ? timer->timeInSeconds : 0;
    Write(limitText, WithText(timeWords.For(lang), CountdownText(total / 60, total % 60)));
  } else {
    Write(limitText, WithNumber(movesWords.For(lang), s->movesLeft));
  }
  const int thresholds[] = {level->score1Star, level->score2Star, level->score3Star};
  for (std::size_t i = 0; i < starTexts.size() && i < 3; ++i)
    Write(starTexts[i], std::to_string(thresholds[i]));
  Write(tapText, tapWords.For(lang));

  // The pictures of the kinds to clear that the board holds, in a row.
  std::vector<engine::SceneObject*> shown;
  GameGrid* grid = level->gameGrid.Get();
  for (const LevelReadout::Icon& entry : icons) {
    engine::SceneObject* icon = entry.icon.Get();
    if (!icon) continue;
    const bool wanted = obstacles && grid &&
                        std::find(s->obstacleKinds.begin(), s->obstacleKinds.end(), entry.kind) !=
                            s->obstacleKinds.end() &&
                        !grid->GetPiecesOfType(entry.kind).empty();
    icon->SetActive(wanted);
    if (wanted) shown.push_back(icon);
  }
  const float first =
      iconsCentre.x - iconSpacing * static_cast<float>(shown.size()) / 2 + iconSpacing / 2;
  for (std::size_t i = 0; i < shown.size(); ++i)
    shown[i]->SetLocalPosition({first + iconSpacing * static_cast<float>(i), iconsCentre.y, 0});
}

void GoalCard::OnFrame() {
  if (!showing_) return;
  shownFor_ += DeltaTime();
  // The touch that takes the card away still reaches what lies under it, so
  // a player who starts with a move is never held up. A pause however it
  // came (the button, a key) takes it away too: the pause panel comes first.
  if (shownFor_ >= seconds || GetEngine().PointerWentDown() || Paused(*this)) Leave();
}

void GoalCard::Leave() {
  if (!showing_) return;
  showing_ = false;
  if (card) card->SetActive(false);
  HoldStory(false);
}

void GoalCard::HoldStory(bool held) {
  if (held) {
    // The plot controller has shown its first dialog by now, which began to type.
    engine::SceneObject* plot = Find("Plot");
    const auto* controller = plot ? plot->GetBehaviour<PlotController>() : nullptr;
    engine::SceneObject* story = controller && !controller->dialogs.empty()
                                     ? controller->dialogs[0].dialogsObj.Get()
                                     : nullptr;
    if (!story || !story->IsShown()) return;
    heldStory_ = story;
    // A dialog whose start step has not run yet starts typing itself when shown.
    const auto* dialog = story->GetBehaviour<Dialog>();
    storyStarted_ = dialog && dialog->IsStarted();
    story->SetActive(false);
    return;
  }
  engine::SceneObject* story = heldStory_.Get();
  heldStory_ = nullptr;
  if (!story) return;
  story->SetActive(true);
  if (auto* dialog = story->GetBehaviour<Dialog>(); dialog && storyStarted_) dialog->StartAgain();
}

void CardAfterGoal::OnSceneReady() {
  if (card) card->SetActive(false);
  if (!GetEngine().Drawn()) stage_ = Stage::Done;
}

void CardAfterGoal::OnFrame() {
  if (stage_ == Stage::Done) return;
  if (stage_ == Stage::Waiting) {
    engine::SceneObject* goal = Find("GoalCard");
    const GoalCard* before = goal ? goal->GetBehaviour<GoalCard>() : nullptr;
    // Under the pause panel it waits to come up until play goes on.
    if ((before && before->Showing()) || Paused(*this)) return;
    stage_ = Stage::Showing;
    shownFor_ = 0;
    if (card) card->SetActive(true);
    return;
  }
  shownFor_ += DeltaTime();
  if (shownFor_ >= seconds || GetEngine().PointerWentDown() || Paused(*this)) {
    stage_ = Stage::Done;
    if (card) card->SetActive(false);
  }
}

}  // namespace Match3
