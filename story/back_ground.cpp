/*
 * Stores the screen's size and its height over width once, at scene start; 1000 by 2000 gives 2.
 */
#include "story/back_ground.h"

#include "engine/engine.h"

namespace Match3 {

void BackGround::OnSceneReady() {
  const engine::Vec2 screen = GetEngine().ScreenSize();
  ScreenSizeX = screen.x;
  ScreenSizeY = screen.y;
  SizeCoefficientY = ScreenSizeY / ScreenSizeX;
  Object().SetLocalScale({1, 1, 1});
}

}  // namespace Match3
