#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/engine.h"

// A story test engine: the suite's own scenes, the game's templates, images
// and clips, a store in memory.
class StoryTest : public ::testing::Test {
protected:
  // Loads `scene` with "lang" stored first when `lang` is not empty.
  void Open(const std::string& scene, const std::string& lang = "",
            engine::Vec2 screen = {540, 960});
  // The same over the game's own content and scene list.
  void OpenGame(const std::string& scene, const std::string& lang = "");
  engine::SceneObject* Obj(const std::string& path) const;
  template <class T>
  T* Get(const std::string& path) const {
    engine::SceneObject* o = Obj(path);
    return o ? o->GetBehaviour<T>() : nullptr;
  }
  // Frames of `dt` game seconds until `seconds` have passed.
  void Run(float seconds, float dt = kDt);
  // A press and release at a world point within one frame.
  void Tap(engine::Vec3 world);
  // A press at `from`, moved onto `to` and released there, within one frame.
  void Drag(engine::Vec3 from, engine::Vec3 to);
  bool Logged(const std::string& line) const;
  int CountLogged(const std::string& line) const;

private:
  void OpenIn(const std::string& contentDir, const std::string& scene, const std::string& lang,
              engine::Vec2 screen);

protected:
  static constexpr float kDt = 0.125f;
  std::unique_ptr<engine::Engine> engine;
};
