/*
 * Completes the level map from the engine's scene list. OnCreate walks the list once, finds or
 * makes a button for each level, lays the stretches above the backdrop, and then hands the buttons
 * to the menu controller and the added height to the camera. PlaceOf and StretchesFor share the
 * same split between backdrop places and stretches, so they must change together.
 */
#include "menus/map_path.h"

#include "engine/components.h"
#include "engine/engine.h"
#include "levels/level_number.h"
#include "menus/camera_controller_menu.h"
#include "menus/level_opening.h"
#include "menus/menu_controller.h"

namespace Match3 {

namespace {

// "Level" and digits only: the list's tutorials ("Level03a") and the map are no levels.
bool IsLevelScene(const std::string& name) {
  if (name.size() <= 5 || name.compare(0, 5, "Level") != 0) return false;
  for (size_t i = 5; i < name.size(); ++i)
    if (name[i] < '0' || name[i] > '9') return false;
  return true;
}

}  // namespace

// Past the backdrop, morePlaces repeats once per stretch. With 10 places, 4 morePlaces, a height
// of 15 and a first bottom of 20, index 15 is 5 beyond: slot 5 % 4 = 1 on stretch 5 / 4 = 1, whose
// bottom is 35. Without morePlaces, further levels share the last place.
engine::Vec2 MapPath::PlaceOf(size_t index) const {
  if (index < places.size()) return places[index];
  if (morePlaces.empty()) return places.empty() ? engine::Vec2{0, 0} : places.back();
  const size_t beyond = index - places.size();
  const engine::Vec2 on = morePlaces[beyond % morePlaces.size()];
  const float bottom =
      firstStretchBottom + static_cast<float>(beyond / morePlaces.size()) * stretchHeight;
  return {on.x, bottom + on.y};
}

int MapPath::StretchesFor(size_t levels) const {
  if (levels <= places.size() || morePlaces.empty()) return 0;
  const size_t beyond = levels - places.size();
  // Rounds up so a partly filled stretch counts: 5 levels beyond with 4 to a stretch give (5 + 3)
  // / 4 = 2.
  return static_cast<int>((beyond + morePlaces.size() - 1) / morePlaces.size());
}

engine::SceneObject* MapPath::MakeButton(const std::string& level, engine::Vec2 at,
                                         bool hasTutorial) {
  engine::SceneObject* button = MakeFromTemplate(buttonTemplate, {at.x, at.y, 0}, 0);
  if (!button) return nullptr;
  button->SetName(level);
  // Its creation ran inside the making, under the template's name: the
  // button opens or closes again now that it bears its level's.
  if (auto* opening = button->GetBehaviour<LevelOpening>()) opening->OnCreate();
  // A level with a tutorial opens it first, as the drawn buttons of such levels do.
  if (auto* pressable = button->GetBehaviour<engine::PressableButton>())
    for (engine::Binding& call : pressable->onClick)
      if (call.op == "LevelSet") {
        // Both fields are set so that the call carries this level's own value, whatever argument
        // the template held.
        call.arg.kind = engine::OpArgKind::Bool;
        call.arg.b = hasTutorial;
      }
  if (engine::SceneObject* number = button->FindChild("Number"))
    if (auto* label = number->GetBehaviour<engine::TextLabel>())
      if (auto n = LevelNumberFromDigits(level)) label->text = std::to_string(*n);
  return button;
}

void MapPath::OnCreate() {
  engine::Engine& e = GetEngine();
  std::vector<engine::Ref<engine::SceneObject>> buttons;
  size_t levels = 0;
  for (const engine::SceneEntry& entry : e.SceneList()) {
    if (!IsLevelScene(entry.name)) continue;
    // Counted for levels with a scene-placed button too, so a made button gets the place of its
    // position in the list.
    const size_t index = levels++;
    engine::SceneObject* button = e.Find(entry.name);
    if (!button && buttonTemplate.IsSet())
      button = MakeButton(entry.name, PlaceOf(index), e.SceneIndex(entry.name + "a") >= 0);
    if (button) buttons.emplace_back(button);
  }
  const int stretches = StretchesFor(levels);
  for (int k = 0; k < stretches && stretchTemplate.IsSet(); ++k)
    MakeFromTemplate(stretchTemplate,
                     {0, firstStretchBottom + (static_cast<float>(k) + 0.5f) * stretchHeight, 0},
                     0);
  // Done during creation, because CameraControllerMenu works out its scroll range from extraHeight
  // in OnSceneReady.
  if (MenuController* controller = menuController.Get()) controller->levelButton = buttons;
  if (CameraControllerMenu* camera = cameraController.Get())
    camera->extraHeight = static_cast<float>(stretches) * stretchHeight;
}

}  // namespace Match3
