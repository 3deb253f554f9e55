#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace enginetest {

enum class Mood { Calm, Angry };

struct Pair {
  int a = 0;
  std::string b;
  engine::Ref<engine::GameObject> who;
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
  engine::Ref<engine::GameObject> target;
  engine::Ref<Probe> peer;
  engine::Template prefab;
  engine::Image image;
  std::string loadOnUpdate;  // asks for this scene in its first frame call
  bool logUpdates = false;
  bool spawnOnUpdate = false;  // makes one copy of `prefab` in its first frame call

  int hits = 0;
  int updates = 0;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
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

// Every object of the scene, hidden ones included, by name (first in scene order).
engine::GameObject* AnyNamed(engine::Engine& e, const std::string& name);

}  // namespace enginetest
