#pragma once

// Handles of the content's files: pictures, sounds, animation clips and
// object templates.

#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {

class SceneObject;

// Content files are named by their path relative to the content folder
// ("images/piece_red.svg"). Assets are owned by the engine's content cache and
// live as long as the engine, so the small handles below copy cheaply.

struct ImageAsset {
  std::string path;
};

struct Image {
  const ImageAsset* asset = nullptr;
  bool IsSet() const { return asset != nullptr; }
  const std::string& Path() const;
  friend bool operator==(const Image& a, const Image& b) { return a.asset == b.asset; }
};

struct SoundAsset {
  std::string path;
};

struct SoundFile {
  const SoundAsset* asset = nullptr;
  bool IsSet() const { return asset != nullptr; }
  const std::string& Path() const;
};

// One keyframe track of an animation clip: times in seconds, values linear in
// between. Sprite frames switch at their times.
struct KeyframeTrack {
  std::vector<float> times;
  std::vector<Vec3> values;  // scale: (x, y); rotation: (deg); alpha: (a); offset: (x, y)
  Vec3 Sample(float t, Vec3 fallback) const;
};

struct ClipAsset {
  std::string path;
  std::string name;  // the animation state name played on an animator
  float length = 0;  // seconds
  bool loop = false;
  KeyframeTrack scale, rotation, alpha, offset;
  std::vector<float> frameTimes;
  std::vector<Image> frames;
};

struct Clip {
  const ClipAsset* asset = nullptr;
  bool IsSet() const { return asset != nullptr; }
  // The state name, "" when unset.
  const std::string& Name() const;
  float Length() const { return asset ? asset->length : 0.0f; }
};

// An object template: a designer-made object tree from which the game makes
// scene objects. It points at the engine's compiled, never-active prototype.
struct TemplateAsset {
  std::string path;
  SceneObject* root = nullptr;  // owned by the content cache
};

struct Template {
  const TemplateAsset* asset = nullptr;
  bool IsSet() const { return asset != nullptr && asset->root != nullptr; }
  SceneObject* Prototype() const { return asset ? asset->root : nullptr; }
  const std::string& Path() const;
  friend bool operator==(const Template& a, const Template& b) { return a.asset == b.asset; }
};

}  // namespace engine
