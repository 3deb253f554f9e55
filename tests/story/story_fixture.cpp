/*
 * Builds the engine the story tests run on and feeds it frames and pointer input. Opening a scene
 * creates a new engine with an empty store in memory, so nothing carries over from an earlier one;
 * tests then move time with Run and use Tap or Drag for input that takes no game time.
 */
#include "tests/story/story_fixture.h"

#include <algorithm>

#include "tests/support/test_engine.h"

void StoryTest::Open(const std::string& scene, const std::string& lang, engine::Vec2 screen) {
  OpenIn(TEST_CONTENT_DIR, scene, lang, screen);
}

void StoryTest::OpenGame(const std::string& scene, const std::string& lang) {
  OpenIn(PRICKLE_CONTENT_DIR, scene, lang, {540, 960});
}

void StoryTest::OpenIn(const std::string& contentDir, const std::string& scene,
                       const std::string& lang, engine::Vec2 screen) {
  engine::EngineConfig config = testsupport::TestEngineConfig(contentDir);
  config.store = engine::MakeMemoryStore();
  config.screenSize = screen;
  // This destroys the previous engine, so pointers obtained through Obj or Get before a second
  // Open are no longer valid.
  engine = std::make_unique<engine::Engine>(std::move(config));
  std::string error;
  ASSERT_TRUE(engine->LoadSceneList(&error)) << error;
  // Stored before the scene loads, so that its behaviours find the language when they start.
  if (!lang.empty()) engine->Store().SetString("lang", lang);
  const int index = engine->SceneIndex(scene);
  ASSERT_GE(index, 0) << scene;
  ASSERT_TRUE(engine->LoadSceneNow(index, &error)) << error;
}

engine::SceneObject* StoryTest::Obj(const std::string& path) const {
  return engine->FindByPath(path);
}

void StoryTest::Run(float seconds, float dt) {
  // Rounds to the nearest frame count: 0.3 s at 0.125 s gives 2.4, so 2 frames. It also keeps a
  // quotient just below a whole number from losing a frame.
  const int frames = static_cast<int>(seconds / dt + 0.5f);
  for (int i = 0; i < frames; ++i) engine->Step(dt);
}

void StoryTest::Tap(engine::Vec3 world) {
  ASSERT_NE(engine->ActiveCamera(), nullptr);
  const engine::Vec2 screen = engine->ActiveCamera()->WorldToScreen(world);
  engine::FrameInput input;
  // No game time passes, so a tap does not disturb the timings a test measures.
  input.dt = 0;
  input.pointer = {{engine::PointerEvent::Kind::Down, screen},
                   {engine::PointerEvent::Kind::Up, screen}};
  engine->Step(input);
}

void StoryTest::Drag(engine::Vec3 from, engine::Vec3 to) {
  ASSERT_NE(engine->ActiveCamera(), nullptr);
  const engine::Camera& camera = *engine->ActiveCamera();
  engine::FrameInput input;
  input.dt = 0;
  input.pointer = {{engine::PointerEvent::Kind::Down, camera.WorldToScreen(from)},
                   {engine::PointerEvent::Kind::Move, camera.WorldToScreen(to)},
                   {engine::PointerEvent::Kind::Up, camera.WorldToScreen(to)}};
  engine->Step(input);
}

bool StoryTest::Logged(const std::string& line) const { return CountLogged(line) > 0; }

int StoryTest::CountLogged(const std::string& line) const {
  // Whole lines are compared, so counting "num" does not include "num2".
  const auto& lines = engine->GetLog().Lines();
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}
