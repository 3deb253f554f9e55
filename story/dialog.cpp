/*
 * Types one line at a time into a label and lets taps drive it. OnSceneReady picks the language
 * and finds the plot controller, then starts TypeLine on lines[index]. Both tap entries go through
 * CompleteOrGoOn, which compares the label with the current line: a partial line is filled in, a
 * full one moves index on or ends the dialog. The label is thus the typing state itself, and since
 * TypeLine appends to it, GoOn and StartAgain empty it first.
 */
#include "story/dialog.h"

#include "engine/engine.h"
#include "saved_state/saved_state.h"
#include "story/plot_controller.h"

namespace Match3 {

namespace {

constexpr const char* kTalkingState = "HedgehogJoke";
constexpr const char* kIdleState = "HedgehogJokeState";

// Length in bytes of the UTF-8 character that starts with `lead`, so Russian
// lines are typed one letter at a time rather than one byte at a time.
size_t CharacterLength(unsigned char lead) {
  // A Cyrillic letter led by 0xD0 gives 2, a Korean syllable led by 0xEC gives 3. ASCII gives 1,
  // and so does a stray continuation byte, so typing always moves forward.
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

void Dialog::OnSceneReady() {
  ApplyLanguage();
  if (chapter == 2) ApplyGameEvents();

  plotController = nullptr;
  if (plot) plotController = plot->GetBehaviour<PlotController>();
  if (!plotController) LogLine("Dialog " + Object().Name() + ": no PlotController on plot");

  SetLabelText("");
  index = 0;
  StartTyping();
  PlaceMarkers();
}

void Dialog::ApplyLanguage() {
  // For any other code lines keeps what it holds, which is how the choice made by DialogLines gets
  // through.
  const std::string lang = SavedState(Store()).Lang();
  if (lang == SavedState::kLangEn)
    lines = linesEn;
  else if (lang == SavedState::kLangRu)
    lines = linesRu;
}

void Dialog::PlaceMarkers() {
  // Slot i belongs to findHighlight[i] and stays null when that name is not found.
  instMarkerControl.assign(findHighlight.size(), nullptr);
  if (!instMarker.IsSet()) return;
  const float rotation = instMarker.Prototype()->Rotation();
  for (size_t i = 0; i < findHighlight.size(); ++i) {
    engine::SceneObject* target = Find(findHighlight[i]);
    if (!target) {
      LogLine("Dialog " + Object().Name() + ": nothing to mark named " + findHighlight[i]);
      continue;
    }
    instMarkerControl[i] = MakeFromTemplate(instMarker, target->Position(), rotation);
  }
}

void Dialog::StartTyping() {
  if (lines.empty()) {
    // Nothing to type; a tap then ends the dialog, so the scene can go on.
    LogLine("Dialog " + Object().Name() + ": no lines to show");
    return;
  }
  StartRoutine(TypeLine(lines[static_cast<size_t>(index)]), "TypeLine");
}

// The line is taken by value: the routine outlives the call, and a reference into lines would
// dangle if the list were replaced.
engine::Routine Dialog::TypeLine(std::string line) {
  AskAnimation(kTalkingState);
  size_t at = 0;
  while (at < line.size()) {
    const size_t length = CharacterLength(static_cast<unsigned char>(line[at]));
    SetLabelText(LabelText() + line.substr(at, length));
    at += length;
    co_await engine::Seconds{speedText};
  }
  AskAnimation(kIdleState);
}

bool Dialog::LineComplete() const {
  if (lines.empty() || !dialogText) return true;
  return LabelText() == lines[static_cast<size_t>(index)];
}

void Dialog::ckickBabble() {
  LogLine("click");
  CompleteOrGoOn(true);
}

void Dialog::skipText() { CompleteOrGoOn(false); }

void Dialog::CompleteOrGoOn(bool idleWhenCompleting) {
  if (LineComplete()) {
    GoOn();
    return;
  }
  if (idleWhenCompleting) AskAnimation(kIdleState);
  // Typing stops before the label is filled, or the routine would append its remaining letters to
  // the full line.
  StopAllRoutines();
  SetLabelText(lines[static_cast<size_t>(index)]);
}

void Dialog::GoOn() {
  // The cast to int makes an empty list give -1, so the dialog ends; unsigned 0 - 1 would wrap to
  // a huge count.
  if (index < static_cast<int>(lines.size()) - 1) {
    ++index;
    SetLabelText("");
    StartTyping();
    return;
  }
  EndDialog();
}

void Dialog::EndDialog() {
  AskAnimation(kIdleState);
  ApplyGameEvents();
  const bool loadScene = dawnloadSceneEndDialog;
  if (loadScene && playerPrefsSet) playerPrefsSet->SetActive(true);
  if (openNextDialog && nextDialog) nextDialog->SetActive(true);
  engine::Engine& engine = GetEngine();
  // A copy, since the load can destroy this dialog and its levelNameDawnload while the name is in
  // use.
  const std::string sceneToLoad = levelNameDawnload;
  Object().SetActive(false);
  // Asked for last: a load outside a frame replaces the scene at once, and
  // this dialog with it.
  if (loadScene) engine.LoadScene(sceneToLoad);
}

void Dialog::StartAgain() {
  SetLabelText("");
  StartDialog();
}

void Dialog::StartDialog() {
  index = 0;
  StartTyping();
}

void Dialog::enableOff() {
  ApplyGameEvents();
  LogLine("GeventOn");
  AskAnimation(kIdleState);
}

void Dialog::ApplyGameEvents() {
  for (const GameEvent& event : GEvents) {
    if (!event.forGameEvent) continue;
    if (event.setActiveFalse) event.forGameEvent->SetActive(false);
    if (event.setActiveTrue) event.forGameEvent->SetActive(true);
  }
}

void Dialog::AskAnimation(const std::string& state) {
  currentAnimation = state;
  if (plotController) plotController->changeAnimation(state);
}

std::string Dialog::LabelText() const {
  return dialogText ? dialogText->text.Str() : std::string();
}

void Dialog::SetLabelText(const std::string& text) {
  if (dialogText) dialogText->text = text;
}

}  // namespace Match3
