#include "platform/sdl/layer_split.h"

#include <gtest/gtest.h>

#include <vector>

// Which leading commands the kept layer holds, frame after frame, from the
// sort orders that change.
namespace {

using sdl::DrawCommand;
using sdl::LayerSplit;

// A backdrop (-100), four tiles (0), four pieces (10) and a hedgehog (20);
// `moved` lists the sort orders whose first command moves this frame.
std::vector<DrawCommand> Frame(int frame, std::vector<int> moved) {
  std::vector<DrawCommand> out;
  auto add = [&](int order, int count) {
    for (int i = 0; i < count; ++i) {
      DrawCommand c;
      c.textureId = static_cast<std::uint64_t>(order + 200);
      c.sortOrder = order;
      c.dst = {static_cast<float>(i * 50), 0, 40, 40};
      for (int m : moved)
        if (m == order && i == 0) c.dst.y = static_cast<float>(frame);
      out.push_back(c);
    }
  };
  add(-100, 1);
  add(0, 4);
  add(10, 4);
  add(20, 1);
  return out;
}

size_t Frames(LayerSplit& split, int* frame, int frames, std::vector<int> moved) {
  size_t kept = 0;
  for (int i = 0; i < frames; ++i, ++*frame) kept = split.Choose(Frame(*frame, moved));
  return kept;
}

TEST(LayerSplit, KeepsWhatLiesBelowTheLowestLayerThatKeepsChanging) {
  LayerSplit split;
  int frame = 0;
  EXPECT_EQ(split.Choose(Frame(frame++, {20})), 0u) << "nothing is known of the first frame";
  // Only the hedgehog moves: everything under it is kept.
  EXPECT_EQ(Frames(split, &frame, 5, {20}), 9u);
  // The pieces start falling: a frame or two are painted into the layer
  // where they changed, then the line sinks under them.
  EXPECT_EQ(Frames(split, &frame, 1, {10, 20}), 9u);
  EXPECT_EQ(Frames(split, &frame, LayerSplit::kHitsToSink, {10, 20}), 5u);
  // A tile breaks once: painted into the layer where it is, the line stays.
  EXPECT_EQ(Frames(split, &frame, 1, {0, 10}), 5u);
  EXPECT_EQ(Frames(split, &frame, 40, {10}), 5u);
  // The pieces rest: the line rises to the hedgehog only after a long while.
  EXPECT_EQ(Frames(split, &frame, static_cast<int>(LayerSplit::kRiseFrames) - 2, {20}), 5u);
  EXPECT_EQ(Frames(split, &frame, 3, {20}), 9u);
  // Everything still for long: the layer does not take the hedgehog in.
  EXPECT_EQ(Frames(split, &frame, 2 * static_cast<int>(LayerSplit::kRiseFrames), {}), 9u);
  split.Forget();
  EXPECT_EQ(split.Choose(Frame(frame++, {})), 0u);
}

TEST(LayerSplit, ChangesBelowTheLineFarApartDoNotMoveIt) {
  LayerSplit split;
  int frame = 0;
  Frames(split, &frame, 2, {10});
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Frames(split, &frame, 1, {0, 10}), 5u);
    EXPECT_EQ(Frames(split, &frame, static_cast<int>(LayerSplit::kSinkFrames), {10}), 5u);
  }
  // Commands added or dropped count as changes at their sort order.
  std::vector<DrawCommand> fewer = Frame(frame, {10});
  fewer.erase(fewer.begin() + 1);
  for (int i = 0; i < LayerSplit::kHitsToSink; ++i)
    split.Choose(i % 2 ? Frame(frame, {10}) : fewer);
  EXPECT_EQ(split.Choose(fewer), 1u);
}

}  // namespace
