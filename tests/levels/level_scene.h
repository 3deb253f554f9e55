#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "tests/support/test_engine.h"

namespace levels_test {

// An engine over the suite's own scenes, borrowing the game's content.
inline std::unique_ptr<engine::Engine> MakeEngine() {
  engine::EngineConfig config = testsupport::TestEngineConfig(TEST_CONTENT_DIR);
  auto e = std::make_unique<engine::Engine>(std::move(config));
  std::string error;
  EXPECT_TRUE(e->LoadSceneList(&error)) << error;
  return e;
}

inline void Load(engine::Engine& e, const std::string& scene) {
  std::string error;
  ASSERT_TRUE(e.LoadSceneNow(e.SceneIndex(scene), &error)) << scene << ": " << error;
}

template <class T>
T* Get(engine::Engine& e, const std::string& path) {
  engine::SceneObject* o = e.FindByPath(path);
  return o ? o->GetBehaviour<T>() : nullptr;
}

inline int LogCount(engine::Engine& e, const std::string& line) {
  const auto& lines = e.GetLog().Lines();
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

// Steps frames of `dt` until `seconds` of real time have gone by.
inline void Run(engine::Engine& e, float seconds, float dt = 1.0f / 60.0f) {
  for (float t = 0; t < seconds; t += dt) e.Step(dt);
}

}  // namespace levels_test
