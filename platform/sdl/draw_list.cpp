/*
 * Flattens the scene tree into a back-to-front list of pictures and texts. The walk goes depth
 * first from the roots, working out each object's world pose from its parent's pose and its own
 * animation, and appends an item for what its components draw; button state and particle age are
 * applied on the way. A final sort puts the items in drawing order. The items point into the scene
 * and its assets, so nothing here owns what it refers to.
 */
#include "platform/sdl/draw_list.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/src/engine_access.h"

namespace desktop {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;
// Particles fly above the pieces they come from; bursts without a sprite of
// their own use this order.
constexpr int kParticleOrder = 90;
// A pressed button darkens by this much when it has no pressed picture.
constexpr float kPressedShade = 0.75f;

const engine::ImageAsset* FrameAt(const engine::ClipAsset& clip, float t) {
  const engine::ImageAsset* frame = nullptr;
  for (size_t i = 0; i < clip.frameTimes.size() && i < clip.frames.size(); ++i)
    if (clip.frameTimes[i] <= t) frame = clip.frames[i].asset;
  return frame;
}

engine::Color Faded(engine::Color c, float alpha) {
  c.a *= alpha;
  return c;
}

struct Collector {
  const engine::Engine& engine;
  std::vector<DrawItem>* out;

  void AddImage(const engine::SceneObject& o, const engine::ImageAsset* image, engine::Vec2 size,
                engine::Color color, int sortOrder, const Pose& pose) {
    if (!image || color.a <= 0) return;
    DrawItem d;
    d.kind = DrawItem::Kind::Image;
    d.object = &o;
    d.sortOrder = sortOrder;
    d.center = pose.position;
    d.rotation = pose.rotation;
    d.color = color;
    d.image = image;
    d.size = {size.x * pose.scale.x, size.y * pose.scale.y};
    out->push_back(d);
  }

  // A button's look replaces or tints the picture of its own object.
  void ApplyButtonLook(const engine::SceneObject& o, const engine::ImageAsset** image,
                       engine::Color* color, bool* grey) {
    auto* button = o.GetBehaviour<engine::PressableButton>();
    if (!button) return;
    if (!button->usable) {
      if (button->unusableImage.IsSet()) {
        *image = button->unusableImage.asset;
      } else {
        *grey = true;
        // The weights add up to 1, so a white tint stays white and red (1, 0, 0) becomes 0.3 on
        // each channel. The tint alone cannot take the colour out of the picture, hence the
        // separate grey flag. Alpha is left as it was.
        const float l = 0.3f * color->r + 0.59f * color->g + 0.11f * color->b;
        color->r = color->g = color->b = l;
      }
    } else if (button->IsPressed() && engine::EngineAccess::HoverTarget(engine) == &o) {
      // A button that is still pressed but no longer the hover target keeps its normal look.
      if (button->pressedImage.IsSet()) {
        *image = button->pressedImage.asset;
      } else {
        color->r *= kPressedShade;
        color->g *= kPressedShade;
        color->b *= kPressedShade;
      }
    }
  }

  void AddPicture(const engine::SceneObject& o, const engine::Image& image, engine::Vec2 size,
                  engine::Color color, int sortOrder, const Pose& pose) {
    // The animator's frame replaces the component's picture, and the button look is applied after
    // it, so a pressed or unusable picture wins over the animation.
    const engine::ImageAsset* asset = pose.frame ? pose.frame : image.asset;
    bool grey = false;
    ApplyButtonLook(o, &asset, &color, &grey);
    // AddImage adds nothing for a missing picture or a fully faded colour. Without this check the
    // grey flag would then land on the item of another component, or on an empty list.
    const size_t before = out->size();
    AddImage(o, asset, size, Faded(color, pose.alpha), sortOrder, pose);
    if (out->size() > before) out->back().grey = grey;
  }

  void AddText(const engine::SceneObject& o, const engine::TextLabel& label, const Pose& pose) {
    if (label.text.empty() || label.size <= 0) return;
    DrawItem d;
    d.kind = DrawItem::Kind::Text;
    d.object = &o;
    d.sortOrder = label.sortOrder;
    d.center = pose.position;
    d.rotation = pose.rotation;
    d.color = Faded(label.color, pose.alpha);
    if (d.color.a <= 0) return;
    d.label = &label;
    // Letter height follows the vertical scale and wrap width the horizontal one. Signs are
    // dropped, so a mirrored object's text keeps positive measures, whereas a picture's size keeps
    // its sign.
    d.letterHeight = label.size * std::fabs(pose.scale.y);
    d.wrapWidth = label.wrapWidth * std::fabs(pose.scale.x);
    out->push_back(d);
  }

  // The burst's sprites fly straight out from the object and fade over its
  // lifetime; their directions are spread evenly with a fixed wobble so a
  // burst looks the same on every frame it is drawn.
  void AddParticles(const engine::SceneObject& o, const engine::ParticleBurst& burst,
                    const Pose& pose) {
    if (!burst.image.IsSet() || burst.count <= 0) return;
    const auto* life = o.GetBehaviour<engine::Lifetime>();
    // Without a lifetime above zero the burst fades over one second, which also keeps the division
    // below from being by zero.
    const float span = life && life->seconds > 0 ? life->seconds : 1.0f;
    const float age = burst.Age();
    const float progress = engine::Clamp01(age / span);
    const auto* sprite = o.GetBehaviour<engine::Sprite>();
    const int sortOrder = sprite ? sprite->sortOrder + 1 : kParticleOrder;
    // Halfway through its life a sprite has 0.75 of its size and half its alpha. At the end the
    // alpha is 0 and AddImage drops it.
    const float side = burst.size * (1 - 0.5f * progress);
    const engine::Color color = Faded(burst.color, pose.alpha * (1 - progress));
    for (int i = 0; i < burst.count; ++i) {
      // The wobble depends on the index alone, so no state is kept between frames. It shifts a
      // direction by at most 0.35 of the spacing: with 8 sprites, 45 degrees apart, by under 16
      // degrees. The same value varies the speed below.
      const float wobble = 0.35f * std::sin(static_cast<float>(i) * 12.9898f);
      const float angle =
          (static_cast<float>(i) + wobble) * 2 * 3.14159265f / static_cast<float>(burst.count);
      // Distance grows with age rather than progress, so a longer lifetime carries the sprites
      // farther. The object's rotation and scale do not alter the flight, only how each sprite is
      // turned and sized.
      const float reach = burst.speed * age * (1 + 0.25f * wobble);
      Pose p = pose;
      p.position = {pose.position.x + std::cos(angle) * reach,
                    pose.position.y + std::sin(angle) * reach, pose.position.z};
      p.rotation = pose.rotation + angle / kDegToRad;
      AddImage(o, burst.image.asset, {side, side}, color, sortOrder, p);
    }
  }

  void Visit(const engine::SceneObject& o, const Pose& parent) {
    // Returning here leaves out the whole subtree, not just this object.
    if (!o.IsShown() || o.IsDestroyed()) return;
    const Pose pose = ChildPose(parent, o);
    if (pose.alpha > 0) {
      for (const auto& b : o.Behaviours()) {
        const engine::Behaviour* raw = b.get();
        if (auto* s = dynamic_cast<const engine::Sprite*>(raw)) {
          if (s->visible) AddPicture(o, s->image, s->size, s->color, s->sortOrder, pose);
        } else if (auto* e = dynamic_cast<const engine::ImageElement*>(raw)) {
          if (e->visible) AddPicture(o, e->image, e->size, e->color, e->sortOrder, pose);
        } else if (auto* t = dynamic_cast<const engine::TextLabel*>(raw)) {
          if (t->visible) AddText(o, *t, pose);
        } else if (auto* p = dynamic_cast<const engine::ParticleBurst*>(raw)) {
          AddParticles(o, *p, pose);
        }
      }
    }
    for (const engine::SceneObject* child : o.Children()) Visit(*child, pose);
  }
};

}  // namespace

Pose ChildPose(const Pose& parent, const engine::SceneObject& object) {
  engine::Vec3 local = object.LocalPosition();
  float rotation = object.LocalRotation();
  engine::Vec3 scale = object.LocalScale();
  float alpha = 1;
  const engine::ImageAsset* frame = nullptr;
  // The clip's values go on top of the local transform before the parent's pose is applied, so its
  // offset is measured in the parent's axes and scale.
  if (auto* animator = object.GetBehaviour<engine::Animator>();
      animator && animator->enabled && animator->CurrentClip()) {
    const engine::ClipAsset& clip = *animator->CurrentClip();
    const float t = animator->StateTime();
    const engine::Vec3 s = clip.scale.Sample(t, {1, 1, 1});
    scale = {scale.x * s.x, scale.y * s.y, scale.z};
    rotation += clip.rotation.Sample(t, {0, 0, 0}).x;
    alpha = clip.alpha.Sample(t, {1, 0, 0}).x;
    const engine::Vec3 offset = clip.offset.Sample(t, {0, 0, 0});
    local = {local.x + offset.x, local.y + offset.y, local.z};
    frame = FrameAt(clip, t);
  }
  const float r = parent.rotation * kDegToRad;
  const float c = std::cos(r), sn = std::sin(r);
  // Scale first, then turn, then shift. With a parent at (10, 0), turned 90 degrees and scaled by
  // 2, a child at (1, 0) becomes (2, 0), turns to (0, 2) and ends at (10, 2).
  const float x = local.x * parent.scale.x, y = local.y * parent.scale.y;
  Pose p;
  p.position = {parent.position.x + x * c - y * sn, parent.position.y + x * sn + y * c,
                parent.position.z + local.z * parent.scale.z};
  p.rotation = parent.rotation + rotation;
  p.scale = {parent.scale.x * scale.x, parent.scale.y * scale.y, parent.scale.z * scale.z};
  p.alpha = parent.alpha * engine::Clamp01(alpha);
  p.frame = frame;
  return p;
}

void CollectDrawItems(const engine::Engine& engine, std::vector<DrawItem>* out) {
  out->clear();
  Collector collector{engine, out};
  const Pose root;
  for (const engine::SceneObject* o : engine.Roots()) collector.Visit(*o, root);
  // The sort must be stable: items of equal order keep the order of the walk, which puts a
  // parent's pictures beneath its children's. An unstable sort could let them swap between frames
  // and flicker.
  std::stable_sort(out->begin(), out->end(),
                   [](const DrawItem& a, const DrawItem& b) { return a.sortOrder < b.sortOrder; });
}

}  // namespace desktop
