#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace engine_test {

enum class Mood { Calm, Angry };

struct Pair {
  int a = 0;
  std::string b;
  engine::Ref<engine::SceneObject> who;
};

// Everything the probes saw, as "Object.Event" lines, in order.
std::vector<std::string>& Events();
// The events whose text starts with `prefix`.
std::vector<std::string> EventsStartingWith(const std::string& prefix);

// A behaviour that writes down every call it gets and carries a field of each
// kind a scene file can set.
class Probe : public engine::Behaviour {
public:
  int number = 0;
  float speed = 0;
  bool flag = false;
  std::string label;
  engine::Vec3 point;
  engine::Color tint;
  Mood mood = Mood::Calm;
  std::vector<int> numbers;
  Pair pair;
  engine::Ref<engine::SceneObject> target;
  engine::Ref<Probe> peer;
  engine::Template spawnTemplate;
  engine::Image image;
  std::string loadOnFrame;  // asks for this scene in its first frame call
  bool logFrames = false;
  bool spawnOnFrame = false;  // makes one copy of `spawnTemplate` in its first frame call

  int hits = 0;
  int frames = 0;

  void OnCreate() override;
  void OnShow() override;
  void OnSceneReady() override;
  void OnFrame() override;
  void OnHide() override;
  void OnPointerDown() override;
  void OnPointerEnter() override;
  void OnPointerUp() override;
  void Hit(int amount);

  engine::Routine Steps(int count);
  engine::Routine Wait(float seconds);
  engine::Routine StopsItself();
  engine::Routine HidesItsObject();

  void Note(const std::string& what) const;
};

// Probes with an earlier and a later place in every phase.
class EarlyProbe : public Probe {};
class LateProbe : public Probe {};

// An engine over the engine tests' own content folder, with a quiet log.
std::unique_ptr<engine::Engine> MakeEngine(const std::string& contentDir = "",
                                           bool expectSceneList = true);
std::string TestContentDir();
// An engine over the same folder knowing only `types` (finalised), quiet too.
std::unique_ptr<engine::Engine> MakeEngineWith(const engine::Registry& types);

// Every object of the scene, hidden ones included, by name (first in scene order).
engine::SceneObject* AnyNamed(engine::Engine& e, const std::string& name);

}  // namespace engine_test
