// What a frame shows and sounds like, as the engine works it out for any
// back end: no window, no SDL.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/frame_output_builder.h"
#include "engine/registry.h"
#include "engine/testing.h"
#include "tests/support/test_engine.h"
#include "tests/support/test_main.h"

namespace {

using engine::DrawItem;
using engine::SoundCommand;

const testsupport::SuiteSetUp kEngineTypes([] {
  engine::RegisterEngineTypes(engine::GlobalRegistry());
});

std::unique_ptr<engine::Engine> LoadScene(const std::string& scene) {
  auto e = std::make_unique<engine::Engine>(testsupport::TestEngineConfig(TEST_CONTENT_DIR));
  std::string error;
  EXPECT_TRUE(e->LoadSceneList(&error)) << error;
  EXPECT_TRUE(e->LoadSceneNow(e->SceneIndex(scene), &error)) << error;
  return e;
}

std::vector<DrawItem> Items(engine::Engine& e) {
  engine::FrameOutput frame;
  engine::BuildPicture(e, &frame);
  return frame.items;
}

const std::string& NameOf(const engine::Engine& e, const DrawItem& d) {
  const engine::SceneObject* o = engine::testing::FindBySequence(e, d.object);
  static const std::string gone = "(gone)";
  return o ? o->Name() : gone;
}

std::vector<const DrawItem*> Of(const engine::Engine& e, const std::vector<DrawItem>& items,
                                const std::string& name) {
  std::vector<const DrawItem*> found;
  for (const DrawItem& d : items)
    if (NameOf(e, d) == name) found.push_back(&d);
  return found;
}

int IndexOf(const engine::Engine& e, const std::vector<DrawItem>& items, const std::string& name) {
  for (size_t i = 0; i < items.size(); ++i)
    if (NameOf(e, items[i]) == name) return static_cast<int>(i);
  return -1;
}

TEST(FrameOutput, SortOrderThenSceneOrderAndOnlyWhatIsShown) {
  auto e = LoadScene("Looks");
  const auto items = Items(*e);
  // "Cover" comes first in the scene but has the higher sort order.
  EXPECT_LT(IndexOf(*e, items, "Square"), IndexOf(*e, items, "Cover"));
  EXPECT_LT(IndexOf(*e, items, "Square"), IndexOf(*e, items, "Later"));
  EXPECT_EQ(IndexOf(*e, items, "Off"), -1);
  EXPECT_EQ(IndexOf(*e, items, "Hidden"), -1);
  // Texts keep their own default order above pictures.
  EXPECT_EQ(items.back().kind, DrawItem::Kind::Text);
}

TEST(FrameOutput, ButtonsShowUnusableAndPressedLooks) {
  auto e = LoadScene("Looks");
  EXPECT_TRUE(Of(*e, Items(*e), "Closed")[0]->grey);
  EXPECT_FALSE(Of(*e, Items(*e), "Push")[0]->grey);
  // Pressed and still over the button: darker. Slid off it: normal again.
  const engine::Vec2 on = e->ActiveCamera()->WorldToScreen({2.5f, 2});
  engine::FrameInput press;
  press.pointer = {{engine::PointerEvent::Kind::Down, on}};
  e->Step(press);
  EXPECT_LT(Of(*e, Items(*e), "Push")[0]->color.r, 0.9f);
  engine::FrameInput away;
  away.pointer = {{engine::PointerEvent::Kind::Move, {on.x, on.y + 300}}};
  e->Step(away);
  EXPECT_FLOAT_EQ(Of(*e, Items(*e), "Push")[0]->color.r, 1);
}

TEST(FrameOutput, AnimatorMovesTurnsFadesAndSwapsTheFrameOfItsObjectAndChildren) {
  auto e = LoadScene("Looks");
  for (int i = 0; i < 30; ++i) e->Step(1.0f / 60);  // half of the one-second clip
  const auto items = Items(*e);
  const DrawItem& grower = *Of(*e, items, "Grower")[0];
  EXPECT_NEAR(grower.size.x, 2, 0.05);
  EXPECT_NEAR(grower.rotation, 45, 1);
  EXPECT_NEAR(grower.color.a, 0.5, 0.02);
  EXPECT_NEAR(grower.center.y, -1, 0.05);
  EXPECT_EQ(grower.image->path, "images/dot.svg");
  // The child sits one unit to the right of the scaled, turned parent.
  const DrawItem& kid = *Of(*e, items, "Kid")[0];
  EXPECT_NEAR(kid.size.x, 1, 0.05);
  EXPECT_NEAR(kid.center.x, 1.414, 0.05);
  EXPECT_NEAR(kid.center.y, 0.414, 0.05);
  EXPECT_NEAR(kid.color.a, 0.5, 0.02);
  EXPECT_EQ(kid.image->path, "images/square.svg");

  // Switched off, the animation leaves the object as the scene set it.
  e->FindByPath("Grower")->GetBehaviour<engine::Animator>()->enabled = false;
  const auto stillItems = Items(*e);
  const DrawItem& still = *Of(*e, stillItems, "Grower")[0];
  EXPECT_FLOAT_EQ(still.size.x, 1);
  EXPECT_EQ(still.image->path, "images/square.svg");
}

TEST(FrameOutput, ParticlesFlyOutAndFadeOverTheirLifetime) {
  auto e = LoadScene("Looks");
  for (int i = 0; i < 30; ++i) e->Step(1.0f / 60);
  const auto items = Items(*e);
  const auto sparks = Of(*e, items, "Burst");
  ASSERT_EQ(sparks.size(), 4u);
  for (const DrawItem* s : sparks) {
    const float dx = s->center.x + 3, dy = s->center.y + 1;
    EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), 1, 0.3);  // speed 2 for half a second
    EXPECT_NEAR(s->color.a, 0.5, 0.05);
  }
  for (int i = 0; i < 40; ++i) e->Step(1.0f / 60);
  EXPECT_TRUE(Of(*e, Items(*e), "Burst").empty());
}

TEST(FrameOutput, CameraOfTheSceneOrTheEnginesDefault) {
  auto e = LoadScene("Looks");
  engine::FrameOutput frame;
  engine::BuildPicture(*e, &frame);
  EXPECT_FLOAT_EQ(frame.camera.halfHeight, 8);
  EXPECT_FLOAT_EQ(frame.camera.background.b, 0.8f);
  e = LoadScene("Sounds");  // no camera at all
  engine::BuildPicture(*e, &frame);
  EXPECT_TRUE(frame.items.empty());
  EXPECT_FLOAT_EQ(frame.camera.halfHeight, 8);
}

// Sounds come out once, in order, under ids the back end can tell apart; a
// sound started and stopped in one frame is never heard; pausing before the
// builder existed still holds the sound.
TEST(FrameOutput, SoundsToStartAndStop) {
  auto e = LoadScene("Sounds");
  e->SetAudioPaused(true);
  auto builder = std::make_unique<engine::FrameOutputBuilder>(*e);
  auto* music = e->FindByPath("Music")->GetBehaviour<engine::Sound>();
  auto* click = e->FindByPath("Click")->GetBehaviour<engine::Sound>();
  music->Stop();
  music->Play();  // the looping music
  click->Play();
  click->Stop();  // heard never
  click->Play();
  e->SetAudioPaused(false);
  e->Step(1.0f / 60);
  const std::vector<SoundCommand> first = builder->Build().sounds;
  using K = SoundCommand::Kind;
  ASSERT_EQ(first.size(), 4u);
  EXPECT_EQ(first[0].kind, K::Pause);
  EXPECT_EQ(first[1].kind, K::Play);
  EXPECT_TRUE(first[1].loop);
  EXPECT_FLOAT_EQ(first[1].volume, 0.5f);
  EXPECT_EQ(first[1].sound->path, "sounds/click.wav");
  EXPECT_EQ(first[2].kind, K::Play);
  EXPECT_FALSE(first[2].loop);
  EXPECT_NE(first[1].voice, first[2].voice);
  EXPECT_EQ(first[3].kind, K::Resume);
  EXPECT_TRUE(builder->Build().sounds.empty());  // handed out once

  music->Stop();
  const std::vector<SoundCommand> later = builder->Build().sounds;
  ASSERT_EQ(later.size(), 1u);
  EXPECT_EQ(later[0].kind, K::Stop);
  EXPECT_EQ(later[0].voice, first[1].voice);
}

// Sounds no one takes are let go a step later; a builder that comes late
// catches up with the looping voices still sounding, held while paused.
TEST(FrameOutput, ALateBuilderStartsWhatStillSounds) {
  auto e = LoadScene("Sounds");
  auto* music = e->FindByPath("Music")->GetBehaviour<engine::Sound>();
  auto* click = e->FindByPath("Click")->GetBehaviour<engine::Sound>();
  music->Play();
  click->Play();
  e->SetAudioPaused(true);
  for (int i = 0; i < 3; ++i) e->Step(1.0f / 60);
  engine::FrameOutputBuilder builder(*e);
  EXPECT_TRUE(builder.Build().sounds.empty()) << "a backlog kept for no one";

  builder.CatchUp();
  const std::vector<SoundCommand> sounds = builder.Build().sounds;
  using K = SoundCommand::Kind;
  ASSERT_EQ(sounds.size(), 2u);
  EXPECT_EQ(sounds[0].kind, K::Pause);
  EXPECT_EQ(sounds[1].kind, K::Play);
  EXPECT_TRUE(sounds[1].loop);
  music->Stop();
  const std::vector<SoundCommand> later = builder.Build().sounds;
  ASSERT_EQ(later.size(), 1u);
  EXPECT_EQ(later[0].voice, sounds[1].voice);
}

}  // namespace
