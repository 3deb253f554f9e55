#pragma once

#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/resources.h"

namespace Match3 {

class CameraControllerMenu;
class MenuController;

// Makes the level map as long as the scene list needs: every level of the
// list that the map has no button for gets one, made from buttonTemplate,
// at its place along the path (places for the levels the backdrop was
// drawn for, then stretches of map above it, each a stretchTemplate with
// morePlaces on it); the controller's levelButton becomes the list's levels
// in play order, and the camera's range reaches the last stretch. Buttons
// the scene places itself stay where they are. A level is added by adding
// its scene to the list; nothing on the map is edited by hand.
class MapPath : public engine::Behaviour {
public:
  engine::Template buttonTemplate;
  std::vector<engine::Vec2> places;      // of the list's levels in order, on the backdrop
  std::vector<engine::Vec2> morePlaces;  // on one stretch, from its bottom edge's middle
  engine::Template stretchTemplate;      // one stretch of map, drawn about its centre
  float stretchHeight = 15;
  float firstStretchBottom = 0;  // the backdrop's top edge
  engine::Ref<MenuController> menuController;
  engine::Ref<CameraControllerMenu> cameraController;

  void OnCreate() override;

  // Where the level at `index` of the list's levels stands, and how many
  // stretches the map then needs above its backdrop.
  engine::Vec2 PlaceOf(size_t index) const;
  int StretchesFor(size_t levels) const;

private:
  engine::SceneObject* MakeButton(const std::string& level, engine::Vec2 at, bool hasTutorial);
};

}  // namespace Match3
