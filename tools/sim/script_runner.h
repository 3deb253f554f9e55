#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "app/headless/runner.h"
#include "board/board_gestures.h"
#include "engine/engine.h"
#include "tools/sim/script.h"
#include "tools/sim/script_commands.h"
#include "tools/sim/script_words.h"

namespace sim {

// Runs a prickle-sim script against a headless runner and prints what the
// script asks for. The commands are the rows of Table(), described in
// docs/sim-script.md.
class ScriptRunner {
public:
  ScriptRunner(headless::Runner& runner, std::ostream& out);
  ~ScriptRunner();
  ScriptRunner(const ScriptRunner&) = delete;
  ScriptRunner& operator=(const ScriptRunner&) = delete;
  // Runs the lines in order and stops at the first that fails: false, with
  // "NAME:LINE: what went wrong" in *error.
  bool Run(const std::vector<ScriptLine>& lines, const std::string& scriptName, std::string* error);

  // Every command the runner knows, commands first, then expectations.
  static const std::vector<CommandSpec>& Table();

  // Caps the frames a whole script may run: a line that would go past it
  // fails. Without a cap a script runs as long as its lines say.
  void LimitFrames(std::uint64_t frames) { frameLimit_ = frames; }

private:
  // The rows of each part of the table; their handlers are written beside
  // them, in script_runner.cpp and script_expect.cpp.
  static std::vector<CommandSpec> CommandRows();
  static std::vector<CommandSpec> ExpectationRows();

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
  // Runs the frames that make up `seconds` of frame time; at least one when
  // seconds is above 0.
  void RunSeconds(float seconds);
  // How many frames make up `seconds`, refused when that is too many to count.
  int FramesFor(float seconds) const;
  // Runs `count` frames, within the script's frame limit.
  void RunFrames(int count);
  // The frames left under the limit, as an int.
  int FramesLeft() const;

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
  engine::PointerGestures* othersGestures_ = nullptr;
  std::uint64_t frameLimit_ = UINT64_MAX;
  std::uint64_t framesAtStart_ = 0;
};

// A saved key's value as a script shows it: "text", 12, or absent.
std::string KeyValueText(engine::KeyValueStore& store, const std::string& key);

}  // namespace sim
