/*
 * Gives objects in the world an action chosen by their name, and offers the same actions as
 * operations for pressable buttons. A release plays the click and goes through ActOnName, while a
 * press bound in the scene calls its operation directly. The field backgroundSoundObj changes its
 * role with the object: on "Sound" it is shown while sound is off, on "Continue" it is the "Click"
 * object and is shown while sound is on.
 */
#include "menus/world_buttons.h"

#include "engine/engine.h"
#include "menus/click_sound.h"
#include "saved_state/saved_state.h"

using Match3::PlayClickIfSoundOn;
using Match3::SavedState;
using Match3::SetShown;

namespace {
constexpr const char* kSoundOn = "Sound On";
constexpr const char* kSoundOff = "Sound Off";
// Positions in the engine's scene list, so moving the map or the first level in that list means
// changing these numbers.
constexpr int kMapScene = 0;
constexpr int kFirstLevelScene = 1;
}  // namespace

void Buttons::OnSceneReady() {
  const std::string& name = Object().Name();
  if (name == "Sound") {
    engine::SceneObject* first = Object().ChildCount() > 0 ? Object().Child(0) : nullptr;
    textControlInfo = first ? first->GetBehaviour<engine::TextLabel>() : nullptr;
    if (!textControlInfo) LogLine("The sound switch has no text label on its first child");
    const bool on = SavedState(Store()).SoundOn();
    SetShown(backgroundMusicEmpty.Get(), on);
    SetLabel(on ? kSoundOn : kSoundOff);
    SetShown(backgroundSoundObj.Get(), !on);
  } else if (name == "Continue") {
    // Resuming brings the click back, so this button looks after it.
    if (engine::SceneObject* click = Find("Click"))
      backgroundSoundObj = click;
    else
      LogLine("No scene object \"Click\" for the Continue button to bring back");
  }
}

void Buttons::OnPointerUp() {
  // An object that is also a pressable button acts through the calls bound
  // to its press; reacting to the release here as well would act twice.
  if (Object().GetBehaviour<engine::PressableButton>()) return;
  PlayClickIfSoundOn(*this);
  ActOnName(Object().Name());
}

void Buttons::ActOnName(const std::string& name) {
  engine::Engine& e = GetEngine();
  // Names are compared exactly, and an object with any other name does nothing beyond the click.
  if (name == "Menu" || name == "MenuVictory") {
    Menu();
  } else if (name == "Restart" || name == "RestartVictory") {
    Restart();
  } else if (name == "NextLevel") {
    NextLevel();
  } else if (name == "Start" || name == "Level1") {
    e.LoadScene(kFirstLevelScene);
  } else if (name == "About") {
    SetShown(table.Get(), true);
  } else if (name == "TableAbout1") {
    Object().SetActive(false);
  } else if (name == "Continue") {
    Continue();
  } else if (name == "Sound") {
    ToggleSoundSwitch(false);
  } else if (name == "Music") {
    LogLine("OkSound");
    SavedState(Store()).ToggleMusic();
  }
}

void Buttons::DawnloadLevel1() {
  PlayClickIfSoundOn(*this);
  GetEngine().LoadScene(kFirstLevelScene);
}

void Buttons::sound() {
  // The click comes before the toggle, so it goes by the setting that held before the press.
  PlayClickIfSoundOn(*this);
  ToggleSoundSwitch(true);
}

void Buttons::Menu() {
  engine::Engine& e = GetEngine();
  // Time scale and audio pause belong to the engine, so both are freed before the map loads.
  e.SetTimeScale(1);
  e.SetAudioPaused(false);
  SetShown(backgroundSoundObj.Get(), false);
  e.LoadScene(kMapScene);
}

void Buttons::Restart() {
  engine::Engine& e = GetEngine();
  SetShown(backgroundSoundObj.Get(), false);
  e.LoadScene(e.ActiveSceneName());
}

void Buttons::NextLevel() {
  engine::Engine& e = GetEngine();
  // Relies on levels standing one after another in the scene list: from index 3 this loads index
  // 4.
  e.LoadScene(e.ActiveSceneIndex() + 1);
}

void Buttons::Continue() {
  engine::Engine& e = GetEngine();
  e.SetTimeScale(1);
  e.SetAudioPaused(false);
  SetShown(backgroundSoundObj.Get(), SavedState(Store()).SoundOn());
  SetShown(table.Get(), false);
}

void Buttons::ToggleSoundSwitch(bool alsoSoundObject) {
  SavedState saved(Store());
  // The new state comes from the store, not from the label. With sound on, turnOn is false: the
  // setting is saved as off, the music object is hidden and the label reads "Sound Off".
  const bool turnOn = !saved.SoundOn();
  saved.SetSound(turnOn);
  SetShown(backgroundMusicEmpty.Get(), turnOn);
  SetLabel(turnOn ? kSoundOn : kSoundOff);
  // The world switch leaves backgroundSoundObj alone; the pressable one
  // shows it while sound is off.
  if (alsoSoundObject) SetShown(backgroundSoundObj.Get(), !turnOn);
}

void Buttons::SetLabel(const char* text) {
  if (engine::TextLabel* label = textControlInfo.Get()) label->text = text;
}
