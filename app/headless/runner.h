#pragma once

#include <functional>
#include <memory>

#include "engine/engine.h"

namespace headless {

// Drives an engine without a window: every frame lasts the same fixed time,
// pointer events and tool calls are queued for the next frame, and each
// frame's sounds are taken as a window takes them, and not played. Tests,
// benchmarks and prickle-sim stand on it.
class Runner {
public:
  explicit Runner(engine::EngineConfig config, float frameSeconds = 1.0f / 60.0f);
  // Drives an engine made elsewhere (a window's or a screenshot's) and hands
  // it back with ReleaseEngine.
  explicit Runner(std::unique_ptr<engine::Engine> engine, float frameSeconds = 1.0f / 60.0f);
  std::unique_ptr<engine::Engine> ReleaseEngine();

  engine::Engine& GetEngine() { return *engine_; }
  // The sounds of the last frame, in the order the frame output has them.
  const std::vector<engine::SoundCommand>& Sounds() const { return sounds_; }
  float FrameSeconds() const { return frameSeconds_; }
  void SetFrameSeconds(float seconds) { frameSeconds_ = seconds > 0 ? seconds : frameSeconds_; }

  // ---- input for the next frame ----
  // A tool's press, move or lift at an exact point: past the game's gestures.
  void QueuePointer(engine::PointerEvent::Kind kind, engine::Vec2 screen);
  void QueuePointerAtWorld(engine::PointerEvent::Kind kind, engine::Vec3 world);
  // A player's finger, as a window hands it: through the gestures the engine
  // has (Engine::SetPointerGestures).
  void QueueFinger(engine::PointerEvent::Kind kind, engine::Vec2 screen);
  // Runs inside the next frame, right after its pointer events: a scene load
  // it asks for then waits for the end of the frame, as one asked for by the
  // game would.
  void QueueCall(std::function<void()> call);
  // Where the last pointer event was, in screen pixels.
  engine::Vec2 PointerScreen() const { return pointer_; }

  // ---- frames ----
  void Frame();  // one frame with everything queued
  void Frames(int count);
  // How many frames make up `seconds` of frame time (nearest whole number).
  int FramesFor(float seconds) const;
  // One frame carrying a single pointer event at a world point.
  void Touch(engine::PointerEvent::Kind kind, engine::Vec3 world);
  // Frames until `done` holds, testing before each frame; false when it
  // still did not hold after maxFrames frames.
  bool RunUntil(const std::function<bool()>& done, int maxFrames);
  std::uint64_t FramesRun() const { return framesRun_; }

  // The wire boxes the behaviours' layout-aid hooks draw now, as a designer view
  // would ask for them.
  std::vector<engine::LayoutAidDraw::Box> LayoutAidBoxes();

private:
  std::unique_ptr<engine::Engine> engine_;
  float frameSeconds_;
  engine::FrameInput next_;
  engine::Vec2 pointer_;
  std::uint64_t framesRun_ = 0;
  std::vector<engine::SoundCommand> sounds_;
};

}  // namespace headless
