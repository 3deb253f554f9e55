#pragma once

#include <vector>

#include "engine/components.h"
#include "engine/engine.h"
#include "engine/math.h"
#include "engine/resources.h"

namespace engine {

// What a frame shows and sounds like, worked out by the engine so that a back
// end only paints the items and plays the sounds: it never reads the scene.

// One thing to draw, in world units, back to front in the frame's list.
// Pointers stay valid until the engine's next step.
struct DrawItem {
  enum class Kind { Image, Text };
  Kind kind = Kind::Image;
  const SceneObject* object = nullptr;  // whose component this is
  int sortOrder = 0;
  Vec3 center;         // world; the anchor of a text
  float rotation = 0;  // degrees, counter-clockwise
  Color color;         // alpha already multiplied by the object's fade
  // Images: the picture and its size (negative for a mirrored axis); grey for
  // an unusable button that has no picture of its own for that.
  const ImageAsset* image = nullptr;
  Vec2 size;
  bool grey = false;
  // Texts: the label, its letter height and wrap width in world units.
  const TextLabel* label = nullptr;
  float letterHeight = 0;
  float wrapWidth = 0;
};

// A sound to start or stop, or all sound held or let go. Voice ids are the
// frame output's own, never reused, so a back end maps them to its channels.
struct SoundCommand {
  enum class Kind { Play, Stop, Pause, Resume };
  Kind kind = Kind::Play;
  int voice = 0;
  const SoundAsset* sound = nullptr;  // Play only
  bool loop = false;
  float volume = 1;
};

// The camera the items are seen through: world point at the view's centre and
// half the view's height in world units.
struct FrameCamera {
  Vec3 position;
  float halfHeight = 8;  // what the engine assumes without a camera
  Color background{0, 0, 0, 1};
};

struct FrameOutput {
  FrameCamera camera;
  std::vector<DrawItem> items;
  std::vector<SoundCommand> sounds;  // since the last frame output, in order
};

// Builds an engine's frame output after each step. While it lives it is the
// engine's sound output, so the sounds the frame starts end up in the output.
class FrameOutputBuilder : private AudioOut {
public:
  explicit FrameOutputBuilder(Engine& engine);
  ~FrameOutputBuilder() override;
  FrameOutputBuilder(const FrameOutputBuilder&) = delete;
  FrameOutputBuilder& operator=(const FrameOutputBuilder&) = delete;

  // The frame as the engine stands now; the sounds are handed out once.
  const FrameOutput& Build();
  const FrameOutput& Last() const { return output_; }

private:
  int Play(const SoundAsset& sound, bool loop, float volume) override;
  void Stop(int voice) override;
  void SetPaused(bool paused) override;

  Engine& engine_;
  FrameOutput output_;
  std::vector<SoundCommand> pendingSounds_;
  int nextVoice_ = 1;
};

// Only the picture (the camera and the items, sounds left as they are), for
// painters that play no sound: screenshots, benches, tests.
void BuildPicture(const Engine& engine, FrameOutput* out);
// The pictures of the objects not shown now, each as it would be drawn at
// rest if it were shown (a results card, a pause panel): what a scene may
// show later, for preparing its art. Unsorted, no texts, nothing animated.
void BuildHiddenPicture(const Engine& engine, FrameOutput* out);

}  // namespace engine
