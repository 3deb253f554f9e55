/*
 * Builds an engine for each test and turns short calls into engine steps and lookups. The
 * constructor reads the scene list, Load then makes a scene active, and only after that can At,
 * Tap and the other lookups find objects. Each Tap or Pointer call also advances the engine by one
 * step.
 */
#include "tests/menus/menu_fixture.h"

#include <algorithm>

#include "tests/support/test_engine.h"

namespace menus_test {

World::World(engine::SystemLanguage language, engine::Vec2 screen, const std::string& contentDir) {
  engine::EngineConfig config = testsupport::TestEngineConfig(contentDir);
  // Kept in memory, so no test sees progress saved by another.
  config.store = engine::MakeMemoryStore();
  config.screenSize = screen;
  config.language = language;
  engine_ = std::make_unique<engine::Engine>(std::move(config));
  std::string error;
  EXPECT_TRUE(engine_->LoadSceneList(&error)) << error;
}

bool World::Load(const std::string& scene) {
  std::string error;
  const bool ok = engine_->LoadSceneNow(engine_->SceneIndex(scene), &error);
  EXPECT_TRUE(ok) << error;
  return ok;
}

engine::SceneObject* World::At(const std::string& path) const { return engine_->FindByPath(path); }

bool World::Shown(const std::string& path) const {
  const engine::SceneObject* o = At(path);
  EXPECT_NE(o, nullptr) << path;
  // A wrong path fails the test and gives false, so EXPECT_FALSE(Shown(...)) cannot pass on a
  // misspelt name.
  return o && o->IsShown();
}

void World::Tap(const engine::SceneObject* object) {
  // A failed assertion leaves only Tap, and the calling test goes on.
  ASSERT_NE(object, nullptr);
  const engine::Camera* cam = engine_->ActiveCamera();
  ASSERT_NE(cam, nullptr);
  const engine::Vec2 at = cam->WorldToScreen(object->Position());
  engine::FrameInput input;
  input.pointer = {{engine::PointerEvent::Kind::Down, at}, {engine::PointerEvent::Kind::Up, at}};
  engine_->Step(input);
}

void World::Pointer(engine::PointerEvent::Kind kind, engine::Vec2 screen, float dt) {
  engine::FrameInput input;
  input.dt = dt;
  input.pointer = {{kind, screen}};
  engine_->Step(input);
}

int World::Clicks() const {
  const auto& played = engine_->PlayedSounds();
  return static_cast<int>(std::count(played.begin(), played.end(), "sounds/click.wav"));
}

bool World::Logged(const std::string& line) const {
  const auto& lines = engine_->GetLog().Lines();
  // Matches whole lines, not parts of them.
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace menus_test
