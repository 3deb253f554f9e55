#pragma once

#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/components.h"
#include "engine/handle.h"
#include "engine/resources.h"
#include "engine/routine.h"

namespace engine {
class Registry;
}

namespace Match3 {

class PlotController;

// One conversation in the speech bubble: the hedgehog's lines are typed
// letter by letter while it talks; a tap completes a line, the next tap goes
// on. After the last line the dialog switches objects, may load a scene or
// open the next dialog, and hides itself. It also puts markers on the scene
// objects the player is meant to notice.
class Dialog : public engine::Behaviour {
public:
  struct GameEvent {
    engine::Ref<engine::SceneObject> forGameEvent;
    bool setActiveFalse = false;
    bool setActiveTrue = false;
  };

  std::vector<std::string> lines;
  std::vector<std::string> linesEn;
  std::vector<std::string> linesRu;
  float speedText = 0;  // seconds between two typed characters
  engine::Ref<engine::TextLabel> dialogText;

private:
  int index = 0;

public:
  engine::Ref<engine::SceneObject> plot;

private:
  engine::Ref<PlotController> plotController;
  std::string currentAnimation;

public:
  std::vector<GameEvent> GEvents;
  std::vector<std::string> findHighlight;
  std::vector<engine::Ref<engine::SceneObject>> findObjH;  // kept for the designer only
  engine::Template instMarker;

private:
  std::vector<engine::Ref<engine::SceneObject>> instMarkerControl;

public:
  int chapter = 0;
  bool dawnloadSceneEndDialog = false;
  std::string levelNameDawnload;
  bool playerPrefsSetAdd = false;  // kept for the designer only
  engine::Ref<engine::SceneObject> playerPrefsSet;
  bool openNextDialog = false;
  engine::Ref<engine::SceneObject> nextDialog;

  void OnSceneReady() override;

  // Bound to the press on the speech bubble.
  void ckickBabble();
  // A skip button: like a tap, but the character keeps talking.
  void skipText();
  // Types from the first line again, after whatever the label shows.
  void StartDialog();
  // Types the dialog again from its first line on an empty bubble: a dialog
  // that was held back while something else was shown.
  void StartAgain();
  void enableOff();

  int Index() const { return index; }
  const std::vector<engine::Ref<engine::SceneObject>>& Markers() const { return instMarkerControl; }

private:
  void ApplyLanguage();
  void PlaceMarkers();
  void StartTyping();
  engine::Routine TypeLine(std::string line);
  bool LineComplete() const;
  void CompleteOrGoOn(bool idleWhenCompleting);
  void GoOn();
  void EndDialog();
  void ApplyGameEvents();
  void AskAnimation(const std::string& state);
  std::string LabelText() const;
  void SetLabelText(const std::string& text);
};

}  // namespace Match3
