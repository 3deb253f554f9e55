// A scene's preview, made from its compiled objects before it is loaded,
// stands where the scene's layout steps place it for the engine's screen.
#include <gtest/gtest.h>

#include "engine/components.h"
#include "engine/engine.h"
#include "engine/frame_output_builder.h"
#include "engine/registry.h"
#include "engine/scene_object.h"
#include "tests/engine/engine_fixture.h"

namespace engine_test {
namespace {

// Moves its target right by a hundredth of the screen's width from where it
// stands, grows it with the screen's height and shows the camera a view a
// hundredth of the screen's height high: run twice on the same objects, it
// would move them twice.
class Spread : public engine::Behaviour {
public:
  engine::Ref<engine::SceneObject> target;
  engine::Ref<engine::Camera> camera;
  void LayOutFor(engine::Vec2 screen) {
    if (engine::SceneObject* o = target.Get()) {
      const engine::Vec3 at = o->Position();
      o->SetPosition({at.x + screen.x / 100, at.y, at.z});
      o->SetLocalScale({screen.y / 500, screen.y / 500, 1});
    }
    if (engine::Camera* c = camera.Get()) {
      c->layoutAspect = 0;
      c->halfHeight = screen.y / 200;
    }
  }
};

TEST(ScenePreview, StandsWhereTheLayoutStepsPlaceItForTheScreen) {
  engine::Registry types;
  engine::RegisterEngineTypes(types);
  types.Type<Spread>("Preview.Spread")
      .Field("target", &Spread::target)
      .Field("camera", &Spread::camera)
      .LayoutStep(&Spread::LayOutFor);
  types.Finalize();
  auto engine = MakeEngineWith(types);
  engine::Engine& e = *engine;
  std::string error;
  ASSERT_TRUE(e.LoadSceneList(&error)) << error;
  const int scene = e.SceneIndex("LaidOut");

  struct Case {
    engine::Vec2 screen;
    float x, side, halfHeight;
  };
  // Only the active layout's step runs, once per preview, on objects as the
  // scene file gives them.
  for (const Case c :
       {Case{{400, 1000}, 5, 2, 5}, Case{{1000, 500}, 11, 1, 2.5f}, Case{{400, 1000}, 5, 2, 5}}) {
    SCOPED_TRACE(c.screen.x);
    e.SetScreenSize(c.screen);
    engine::FrameOutput shown, later;
    ASSERT_TRUE(engine::BuildScenePicture(e, scene, &shown, &later));
    ASSERT_EQ(shown.items.size(), 1u);
    EXPECT_FLOAT_EQ(shown.items[0].center.x, c.x);
    EXPECT_FLOAT_EQ(shown.items[0].center.y, 2);
    EXPECT_FLOAT_EQ(shown.items[0].size.x, 2 * c.side);
    EXPECT_FLOAT_EQ(shown.items[0].size.y, c.side);
    EXPECT_FLOAT_EQ(shown.camera.halfHeight, c.halfHeight);
  }
  // The scene loads from its objects as the file gives them: the step is the
  // behaviour's own to call in play.
  ASSERT_TRUE(e.LoadSceneNow(scene, &error)) << error;
  EXPECT_FLOAT_EQ(AnyNamed(e, "Card")->Position().x, 1);
}

}  // namespace
}  // namespace engine_test
