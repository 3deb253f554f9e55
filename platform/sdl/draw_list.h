#pragma once

#include <string>
#include <vector>

#include "engine/components.h"
#include "engine/math.h"
#include "engine/resources.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace desktop {

// One thing to draw this frame, in world units. Built fresh every frame from
// the scene's drawing components; pointers stay valid until the next step.
struct DrawItem {
  enum class Kind { Image, Text };
  Kind kind = Kind::Image;
  const engine::SceneObject* object = nullptr;  // whose component this is
  int sortOrder = 0;
  engine::Vec3 center;  // world; the anchor of a text
  float rotation = 0;   // degrees, counter-clockwise
  engine::Color color;  // alpha already multiplied by the object's fade
  // Images: the picture and its size (negative for a mirrored axis); grey for
  // an unusable button that has no picture of its own for that.
  const engine::ImageAsset* image = nullptr;
  engine::Vec2 size;
  bool grey = false;
  // Texts: the label, its letter height and wrap width in world units.
  const engine::TextLabel* label = nullptr;
  float letterHeight = 0;
  float wrapWidth = 0;
};

// Where an object is drawn: its transform with its animator's current state
// applied on top, so animations also move, turn and fade its children.
struct Pose {
  engine::Vec3 position;
  float rotation = 0;
  engine::Vec3 scale{1, 1, 1};
  float alpha = 1;
  const engine::ImageAsset* frame = nullptr;  // the animator's sprite frame, if any
};

Pose ChildPose(const Pose& parent, const engine::SceneObject& object);

// Every visible drawing component of the active objects, sorted by sort order
// and then scene order (back to front).
void CollectDrawItems(const engine::Engine& engine, std::vector<DrawItem>* out);

}  // namespace desktop
