#pragma once

// What a back end takes from the engine each frame: the picture to paint and
// the sounds to play, by value; and the previews of scenes to come. Data
// only: the engine's side that builds it is engine/frame_output_builder.h.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/resources.h"
#include "engine/sound_command.h"
#include "engine/text_align.h"

namespace engine {

// What a frame shows and sounds like, worked out by the engine so that a back
// end only paints the items and plays the sounds: it never reads the scene.
// The output holds everything by value; its only pointers are to the
// content's pictures and sounds, which live as long as the engine.

// One thing to draw, in world units, back to front in the frame's list.
struct DrawItem {
  enum class Kind { Image, Text };
  Kind kind = Kind::Image;
  // The drawing object's SceneObject::Sequence, for tools and tests that name
  // what they see (testing::FindBySequence); a painter has no use for it.
  std::uint64_t object = 0;
  int sortOrder = 0;
  Vec3 center;         // world; the anchor of a text
  float rotation = 0;  // degrees, counter-clockwise
  Color color;         // alpha already multiplied by the object's fade
  // Images: the picture and its size (negative for a mirrored axis); grey for
  // an unusable button that has no picture of its own for that.
  const ImageAsset* image = nullptr;
  Vec2 size;
  bool grey = false;
  // Texts: what the label says, in which font and alignment, its letter
  // height and wrap width in world units (0: no wrapping).
  std::string text;
  std::string font;
  TextAlign align = TextAlign::Center;
  float letterHeight = 0;
  float wrapWidth = 0;
};

// The camera the items are seen through: world point at the view's centre and
// half the view's height in world units.
struct FrameCamera {
  Vec3 position;
  float halfHeight = 8;  // what the engine assumes without a camera
  Color background{0, 0, 0, 1};
};

// A scene's picture before it is drawn (BuildScenePicture): for preparing
// its art ahead of need.
struct ScenePreview {
  int scene = -1;  // its place in the scene list
  FrameCamera camera;
  std::vector<DrawItem> shown;  // as its first frame draws them
  std::vector<DrawItem> later;  // what it holds hidden
};

struct FrameOutput {
  FrameCamera camera;
  std::vector<DrawItem> items;
  std::vector<SoundCommand> sounds;  // since the last frame output, in order
  // The scene on screen and the one it expects next, by their places in the
  // scene list (Engine::ExpectedNextScene; -1: none).
  int scene = -1;
  int expectedScene = -1;
  // Only from a builder made for it (FrameOutputBuilder::Previews), and only
  // on the frame either of those two changes: what the scene on screen holds
  // hidden (each picture of an object not shown now, as it would be drawn at
  // rest if it were shown: a results card, a pause panel; unsorted, no
  // texts, nothing animated) and the previews of the scenes it may lead to
  // (the one it expects, the map); empty on every other frame.
  std::vector<DrawItem> hidden;
  std::vector<ScenePreview> upcoming;
};

}  // namespace engine
