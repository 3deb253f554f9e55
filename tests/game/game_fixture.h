#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "board/game_grid.h"
#include "engine/engine.h"
#include "levels/game_over.h"

namespace game_test {

// The game as a player meets it: the real content, a fresh store, and a
// finger that taps and drags on the screen.
class GameTest : public ::testing::Test {
protected:
  void SetUp() override;

  engine::Engine& E() { return *engine_; }
  engine::SceneObject* At(const std::string& path) { return engine_->FindByPath(path); }
  template <class T>
  T* Get(const std::string& path) {
    engine::SceneObject* o = At(path);
    return o ? o->GetBehaviour<T>() : nullptr;
  }
  bool Visible(const std::string& path) {
    engine::SceneObject* o = At(path);
    return o && o->IsShown();
  }

  void Load(const std::string& scene);
  void Frames(int n);
  void Run(float seconds);
  // Runs frames until `done` holds; false when `seconds` of game frames pass first.
  bool RunUntil(const std::function<bool()>& done, float seconds);
  bool RunUntilScene(const std::string& scene, float seconds = 5);

  // A finger on the screen, each touch in a frame of its own.
  void Tap(engine::Vec3 world);
  void Tap(const std::string& path);
  void Drag(engine::Vec3 from, engine::Vec3 to);
  void SwapCells(Match3::GameGrid& grid, int x1, int y1, int x2, int y2);

  // Plays the open level with the best-looking move each time the board is
  // still, until its results screen shows; returns what it shows.
  Match3::GameOver::Shown PlayLevel();

private:
  void Touch(engine::PointerEvent::Kind kind, engine::Vec3 world);

  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace game_test
