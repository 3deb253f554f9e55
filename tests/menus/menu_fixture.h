#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/engine.h"
#include "saved_state/saved_state.h"

namespace menus_test {

// One engine on the menus tests' own scenes (which borrow the game's
// templates, images and sounds), with a fresh store.
class World {
public:
  explicit World(engine::SystemLanguage language = engine::SystemLanguage::Other,
                 engine::Vec2 screen = {540, 960},
                 const std::string& contentDir = TEST_CONTENT_DIR);

  engine::Engine& E() const { return *engine_; }
  Match3::SavedState Saved() { return Match3::SavedState(engine_->Store()); }

  // Loads a scene at once; false when it does not load.
  bool Load(const std::string& scene);
  // Any object, hidden ones included, by its path in the scene.
  engine::SceneObject* At(const std::string& path) const;
  template <class T>
  T* Get(const std::string& path) const {
    engine::SceneObject* o = At(path);
    return o ? o->GetBehaviour<T>() : nullptr;
  }
  bool Shown(const std::string& path) const;

  // A press and release on the object within one frame.
  void Tap(const engine::SceneObject* object);
  void Tap(const std::string& path) { Tap(At(path)); }
  void Frame(float dt = 1.0f / 60.0f) { engine_->Step(dt); }
  void Pointer(engine::PointerEvent::Kind kind, engine::Vec2 screen, float dt = 1.0f / 60.0f);

  int Clicks() const;
  bool Logged(const std::string& line) const;

private:
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace menus_test
