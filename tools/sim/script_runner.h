#pragma once

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/board_gestures.h"
#include "engine/engine.h"
#include "platform/headless/runner.h"
#include "tools/sim/script.h"

namespace sim {

// A script line that cannot run or whose expectation does not hold.
class ScriptFailure : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

using Words = std::vector<Word>;

// Runs a prickle-sim script against a headless runner and prints what the
// script asks for. The commands are described in docs/sim-script.md.
class ScriptRunner {
public:
  ScriptRunner(headless::Runner& runner, std::ostream& out);
  // Runs the lines in order and stops at the first that fails: false, with
  // "NAME:LINE: what went wrong" in *error.
  bool Run(const std::vector<ScriptLine>& lines, const std::string& scriptName, std::string* error);

private:
  void Execute(const Words& w);
  void Pointer(const Words& w, engine::PointerEvent::Kind kind);
  void Finger(const Words& w);
  // A raw finger event through the game's gestures, as a player's finger.
  void FeedFinger(engine::PointerEvent::Kind kind, engine::Vec2 screen);
  void Swap(const Words& w);
  void Still(const Words& w);
  void Call(const Words& w);
  void Load(const Words& w);
  void SetKey(const Words& w);
  void Dump(const Words& w);
  void Expect(const Words& w);

  // The world point a target names; `at` is the index of its first word. The
  // target must end the line.
  engine::Vec3 TargetPoint(const Words& w, size_t at, bool* isScreen, engine::Vec2* screen);
  engine::SceneObject& Object(const std::string& objectName);
  Match3::GameGrid& Board();

  headless::Runner& runner_;
  engine::Engine& engine_;
  std::ostream& out_;
  engine::Ref<engine::SceneObject> chosenBoard_;
  size_t soundsShown_ = 0;
  Match3::BoardGestures gestures_;
};

// Strict readers of script numbers and flags; they throw ScriptFailure.
int ReadInt(const Word& w);
float ReadFloat(const Word& w);
bool ReadBool(const Word& w);
// The remaining words from `from` on, joined by single blanks.
std::string Rest(const Words& w, size_t from);
// A saved key's value as a script shows it: "text", 12, or absent.
std::string KeyValueText(engine::KeyValueStore& store, const std::string& key);

}  // namespace sim
