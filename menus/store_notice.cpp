/*
 * Asks the store each frame for a problem to report, turns it into text by problem and language,
 * and starts a countdown during which the notice follows the camera. secondsLeft_ drives the
 * display: above zero the notice is placed and counted down, and the frame that brings it to zero
 * or below hides it. OnSceneReady must run first because it finds the two children. Without a text
 * label every frame ends at once, while a missing panel only leaves the text without its
 * background.
 */
#include "menus/store_notice.h"

#include "engine/engine.h"
#include "saved_state/saved_state.h"

namespace Match3 {

namespace {

// Half of the 16-unit-high view that topMargin is measured in; a camera with this half height
// gives scale 1.
const float kLaidOutForHalfHeight = 8;

// One text per problem, in the five languages of the game.
struct NoticeTexts {
  const char* en;
  const char* ru;
  const char* uk;
  const char* ger;
  const char* kor;
};

// The texts are function-local statics, so the returned reference stays valid after the call.
const NoticeTexts& TextsFor(engine::StoreProblem problem) {
  static const NoticeTexts kDiskFull{
      "Progress can't be saved right now: the disk is full",
      "Прогресс сейчас не сохранить: память устройства заполнена",
      "Прогрес зараз не зберегти: пам'ять пристрою заповнена",
      "Der Fortschritt kann gerade nicht gespeichert werden: der Speicher ist voll",
      "지금은 진행 상황을 저장할 수 없어요: 저장 공간이 가득 찼어요"};
  static const NoticeTexts kLocked{
      "Progress can't be saved right now: another window is using the save file",
      "Прогресс сейчас не сохранить: файл сохранения занят другим окном",
      "Прогрес зараз не зберегти: файл збереження зайнятий іншим вікном",
      "Der Fortschritt kann gerade nicht gespeichert werden: ein anderes Fenster nutzt den "
      "Spielstand",
      "지금은 진행 상황을 저장할 수 없어요: 다른 창이 저장 파일을 쓰고 있어요"};
  static const NoticeTexts kReadOnly{
      "Progress can't be saved right now: the save file is read-only",
      "Прогресс сейчас не сохранить: файл сохранения только для чтения",
      "Прогрес зараз не зберегти: файл збереження лише для читання",
      "Der Fortschritt kann gerade nicht gespeichert werden: der Spielstand ist schreibgeschützt",
      "지금은 진행 상황을 저장할 수 없어요: 저장 파일이 읽기 전용이에요"};
  static const NoticeTexts kUnreachable{
      "Progress can't be saved right now: the save file can't be reached",
      "Прогресс сейчас не сохранить: файл сохранения недоступен",
      "Прогрес зараз не зберегти: файл збереження недоступний",
      "Der Fortschritt kann gerade nicht gespeichert werden: der Spielstand ist nicht erreichbar",
      "지금은 진행 상황을 저장할 수 없어요: 저장 파일에 접근할 수 없어요"};
  switch (problem) {
    case engine::StoreProblem::DiskFull:
      return kDiskFull;
    case engine::StoreProblem::Locked:
      return kLocked;
    case engine::StoreProblem::ReadOnly:
      return kReadOnly;
    // Takes in None and any problem without a case of its own, so each call has a text to return.
    default:
      return kUnreachable;
  }
}

}  // namespace

const char* StoreNotice::Text(engine::StoreProblem problem, const std::string& lang) {
  const NoticeTexts& texts = TextsFor(problem);
  if (lang == SavedState::kLangRu) return texts.ru;
  if (lang == SavedState::kLangUk) return texts.uk;
  if (lang == SavedState::kLangGer) return texts.ger;
  if (lang == SavedState::kLangKor) return texts.kor;
  return texts.en;
}

void StoreNotice::OnSceneReady() {
  engine::SceneObject* panel = Object().FindChild("Panel");
  engine::SceneObject* text = Object().FindChild("Text");
  panel_ = panel ? panel->GetBehaviour<engine::Sprite>() : nullptr;
  text_ = text ? text->GetBehaviour<engine::TextLabel>() : nullptr;
  if (!text_) LogLine("StoreNotice on '" + Object().Name() + "' has no Text child with a label");
  // Hides both parts whatever visibility the scene gave them, until a problem arrives.
  Show(false);
}

void StoreNotice::OnFrame() {
  if (!text_) return;
  engine::StoreProblem problem = engine::StoreProblem::None;
  // A problem that arrives during a countdown replaces the text and starts the time afresh: with 2
  // of 5 seconds left, the notice gets the full 5 again.
  if (Store().TakeNotice(&problem)) {
    text_->text = Text(problem, SavedState(Store()).Lang());
    secondsLeft_ = showSeconds;
    Show(true);
  }
  if (secondsLeft_ <= 0) return;
  FollowTheView();
  // Game time: over a paused game the notice stays until play goes on.
  secondsLeft_ -= DeltaTime();
  if (secondsLeft_ <= 0) Show(false);
}

void StoreNotice::Show(bool shown) {
  if (panel_) panel_->visible = shown;
  if (text_) text_->visible = shown;
}

void StoreNotice::FollowTheView() {
  const engine::Camera* camera = GetEngine().ActiveCamera();
  if (!camera) return;
  // Laid out for the map's view; a level's camera that shows more of the
  // world gets a notice as large on the screen.
  const float halfHeight = camera->ViewHalfHeight();
  // A half height of 12 gives scale 1.5. The margin of 1.1 becomes 1.65, so the centre lies at
  // view.y + 12 - 1.65, which is 10.35 above the middle of the view.
  const float scale = halfHeight / kLaidOutForHalfHeight;
  const engine::Vec3 view = camera->ViewCenter();
  Object().SetLocalScale({scale, scale, 1});
  Object().SetPosition({view.x, view.y + halfHeight - topMargin * scale, 0});
}

}  // namespace Match3
