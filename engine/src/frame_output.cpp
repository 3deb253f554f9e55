/*
 * Turns the engine's present state into a FrameOutput: a camera, a list of draw items and the
 * sound commands since the last build. A Collector walks the object tree from the roots, and
 * ChildPose works out each object's place from its parent's, so movement, turning, scale and
 * fading carry down to children. The normal picture is then sorted by sort order.
 * FrameOutputBuilder also registers itself as the engine's audio output and queues commands
 * between calls to Build.
 */
#include "engine/frame_output.h"

#include <algorithm>
#include <cmath>

#include "engine/src/engine_access.h"

namespace engine {

namespace {

// Where an object is drawn: its transform with its animator's current state
// applied on top, so animations also move, turn and fade its children.
struct Pose {
  // World values with all ancestors folded in; rotation is in degrees.
  Vec3 position;
  float rotation = 0;
  Vec3 scale{1, 1, 1};
  float alpha = 1;
  const ImageAsset* frame = nullptr;  // the animator's sprite frame, if any
};

constexpr float kDegToRad = 3.14159265358979f / 180.0f;
// Particles fly above the pieces they come from; bursts without a sprite of
// their own use this order.
constexpr int kParticleOrder = 90;
// A pressed button darkens by this much when it has no pressed picture.
constexpr float kPressedShade = 0.75f;

// Picks the last frame whose time is not after t, which relies on ascending times: with 0, 0.1 and
// 0.2, t = 0.15 gives the second. Null before the first time, and the caller then uses the
// object's own picture.
const ImageAsset* FrameAt(const ClipAsset& clip, float t) {
  const ImageAsset* frame = nullptr;
  for (size_t i = 0; i < clip.frameTimes.size() && i < clip.frames.size(); ++i)
    if (clip.frameTimes[i] <= t) frame = clip.frames[i].asset;
  return frame;
}

Color Faded(Color c, float alpha) {
  c.a *= alpha;
  return c;
}

// `animated`: with the animator's current state on top; without it, the
// object at rest as the scene lays it out.
Pose ChildPose(const Pose& parent, const SceneObject& object, bool animated = true);

// Appends to `out` without clearing it; that is left to the functions that start a walk.
struct Collector {
  const Engine& engine;
  std::vector<DrawItem>* out;

  void AddImage(const SceneObject& o, const ImageAsset* image, Vec2 size, Color color,
                int sortOrder, const Pose& pose) {
    // Nothing is added for a missing or fully transparent picture, so callers cannot assume that a
    // new item is at the back.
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
  void ApplyButtonLook(const SceneObject& o, const ImageAsset** image, Color* color, bool* grey) {
    // Being unusable outranks being pressed, and a press shows only while the pointer is still
    // over this button.
    auto* button = o.GetBehaviour<PressableButton>();
    if (!button) return;
    if (!button->usable) {
      if (button->unusableImage.IsSet()) {
        *image = button->unusableImage.asset;
      } else {
        *grey = true;
        // Weighted brightness of the tint: pure red (1, 0, 0) becomes 0.3 in all three channels.
        // Alpha is left alone.
        const float l = 0.3f * color->r + 0.59f * color->g + 0.11f * color->b;
        color->r = color->g = color->b = l;
      }
    } else if (button->IsPressed() && EngineAccess::HoverTarget(engine) == &o) {
      if (button->pressedImage.IsSet()) {
        *image = button->pressedImage.asset;
      } else {
        color->r *= kPressedShade;
        color->g *= kPressedShade;
        color->b *= kPressedShade;
      }
    }
  }

  void AddPicture(const SceneObject& o, const Image& image, Vec2 size, Color color, int sortOrder,
                  const Pose& pose) {
    // The animator's frame replaces the object's own picture, and a button's picture set below
    // replaces either.
    const ImageAsset* asset = pose.frame ? pose.frame : image.asset;
    bool grey = false;
    ApplyButtonLook(o, &asset, &color, &grey);
    // If AddImage adds nothing, the last item belongs to another object and must not get this
    // one's grey flag.
    const size_t before = out->size();
    AddImage(o, asset, size, Faded(color, pose.alpha), sortOrder, pose);
    if (out->size() > before) out->back().grey = grey;
  }

  void AddText(const SceneObject& o, const TextLabel& label, const Pose& pose) {
    if (label.text.empty() || label.size <= 0) return;
    DrawItem d;
    d.kind = DrawItem::Kind::Text;
    d.object = &o;
    d.sortOrder = label.sortOrder;
    d.center = pose.position;
    d.rotation = pose.rotation;
    d.color = Faded(label.color, pose.alpha);
    if (d.color.a <= 0) return;
    // The item points at the live label, so it is valid only as long as the label exists.
    d.label = &label;
    // Mirrored objects have a negative scale; the absolute value keeps letter height and wrap
    // width positive.
    d.letterHeight = label.size * std::fabs(pose.scale.y);
    d.wrapWidth = label.wrapWidth * std::fabs(pose.scale.x);
    out->push_back(d);
  }

  // The burst's sprites fly straight out from the object and fade over its
  // lifetime; their directions are spread evenly with a fixed wobble so a
  // burst looks the same on every frame it is drawn.
  void AddParticles(const SceneObject& o, const ParticleBurst& burst, const Pose& pose) {
    if (!burst.image.IsSet() || burst.count <= 0) return;
    const auto* life = o.GetBehaviour<Lifetime>();
    // Without a Lifetime of positive length the burst fades over one second.
    const float span = life && life->seconds > 0 ? life->seconds : 1.0f;
    const float age = burst.Age();
    const float progress = Clamp01(age / span);
    const auto* sprite = o.GetBehaviour<Sprite>();
    const int sortOrder = sprite ? sprite->sortOrder + 1 : kParticleOrder;
    // Sprites shrink to half size while they fade: at half the lifetime a size of 2 is drawn as
    // 1.5 at half the alpha.
    const float side = burst.size * (1 - 0.5f * progress);
    const Color color = Faded(burst.color, pose.alpha * (1 - progress));
    for (int i = 0; i < burst.count; ++i) {
      // Depends on the index alone, so it uses no random numbers. It stays within 0.35 of the
      // spacing between directions, so neighbours never swap places.
      const float wobble = 0.35f * std::sin(static_cast<float>(i) * 12.9898f);
      const float angle =
          (static_cast<float>(i) + wobble) * 2 * 3.14159265f / static_cast<float>(burst.count);
      const float reach = burst.speed * age * (1 + 0.25f * wobble);
      Pose p = pose;
      // The object's rotation turns the sprites but not their flight directions, and its scale
      // changes their size but not how far they fly.
      p.position = {pose.position.x + std::cos(angle) * reach,
                    pose.position.y + std::sin(angle) * reach, pose.position.z};
      p.rotation = pose.rotation + angle / kDegToRad;
      AddImage(o, burst.image.asset, {side, side}, color, sortOrder, p);
    }
  }

  void Visit(const SceneObject& o, const Pose& parent) {
    // A hidden or destroyed object takes its whole subtree out of the picture.
    if (!o.IsShown() || o.IsDestroyed()) return;
    const Pose pose = ChildPose(parent, o);
    if (pose.alpha > 0) {
      for (const auto& b : o.Behaviours()) {
        const Behaviour* raw = b.get();
        if (auto* s = BehaviourAs<Sprite>(raw)) {
          if (s->visible) AddPicture(o, s->image, s->size, s->color, s->sortOrder, pose);
        } else if (auto* e = BehaviourAs<ImageElement>(raw)) {
          if (e->visible) AddPicture(o, e->image, e->size, e->color, e->sortOrder, pose);
        } else if (auto* t = BehaviourAs<TextLabel>(raw)) {
          if (t->visible) AddText(o, *t, pose);
        } else if (auto* p = BehaviourAs<ParticleBurst>(raw)) {
          AddParticles(o, *p, pose);
        }
      }
    }
    // Children come after their parent's own items, so at equal sort order they are drawn later.
    for (const SceneObject* child : o.Children()) Visit(*child, pose);
  }

  // The pictures of what is not shown now, at rest: each object under a
  // hidden one (or hidden itself) as it would be drawn if shown.
  void VisitHidden(const SceneObject& o, const Pose& parent, bool hidden) {
    // Once an object is hidden, everything below it counts as hidden, whatever its own state.
    // Shown ancestors keep their animated pose; hidden objects are posed at rest.
    if (o.IsDestroyed()) return;
    hidden = hidden || !o.IsShown();
    const Pose pose = ChildPose(parent, o, !hidden);
    if (hidden)
      for (const auto& b : o.Behaviours()) {
        const Behaviour* raw = b.get();
        if (auto* s = BehaviourAs<Sprite>(raw)) {
          // Uses the plain picture and colour: no button look, animator frame or fading from the
          // pose.
          if (s->visible) AddImage(o, s->image.asset, s->size, s->color, s->sortOrder, pose);
        } else if (auto* e = BehaviourAs<ImageElement>(raw)) {
          if (e->visible) AddImage(o, e->image.asset, e->size, e->color, e->sortOrder, pose);
        }
      }
    for (const SceneObject* child : o.Children()) VisitHidden(*child, pose, hidden);
  }
};

Pose ChildPose(const Pose& parent, const SceneObject& object, bool animated) {
  Vec3 local = object.LocalPosition();
  float rotation = object.LocalRotation();
  Vec3 scale = object.LocalScale();
  float alpha = 1;
  const ImageAsset* frame = nullptr;
  // Without an enabled animator and a current clip, or when `animated` is false, the scene's own
  // values are used unchanged.
  if (auto* animator = animated ? object.GetBehaviour<Animator>() : nullptr;
      animator && animator->enabled && animator->CurrentClip()) {
    const ClipAsset& clip = *animator->CurrentClip();
    const float t = animator->StateTime();
    const Vec3 s = clip.scale.Sample(t, {1, 1, 1});
    scale = {scale.x * s.x, scale.y * s.y, scale.z};
    rotation += clip.rotation.Sample(t, {0, 0, 0}).x;
    alpha = clip.alpha.Sample(t, {1, 0, 0}).x;
    const Vec3 offset = clip.offset.Sample(t, {0, 0, 0});
    // Added before the parent's scale and rotation are applied, so the animated offset follows the
    // parent.
    local = {local.x + offset.x, local.y + offset.y, local.z};
    frame = FrameAt(clip, t);
  }
  const float r = parent.rotation * kDegToRad;
  const float c = std::cos(r), sn = std::sin(r);
  // Scale first, then rotate, then move: under a parent at (10, 0) turned 90 degrees with scale 2,
  // a child at (1, 0) lands at (10, 2).
  const float x = local.x * parent.scale.x, y = local.y * parent.scale.y;
  Pose p;
  p.position = {parent.position.x + x * c - y * sn, parent.position.y + x * sn + y * c,
                parent.position.z + local.z * parent.scale.z};
  p.rotation = parent.rotation + rotation;
  p.scale = {parent.scale.x * scale.x, parent.scale.y * scale.y, parent.scale.z * scale.z};
  // Clamped before multiplying, so a clip can fade an object but not make it more opaque than its
  // parent.
  p.alpha = parent.alpha * Clamp01(alpha);
  p.frame = frame;
  return p;
}

void CollectDrawItems(const Engine& engine, std::vector<DrawItem>* out) {
  out->clear();
  Collector collector{engine, out};
  const Pose root;
  for (const SceneObject* o : engine.Roots()) collector.Visit(*o, root);
  // The sort has to be stable: items with equal order keep the walk order, which puts parents
  // before their children.
  std::stable_sort(out->begin(), out->end(),
                   [](const DrawItem& a, const DrawItem& b) { return a.sortOrder < b.sortOrder; });
}

FrameCamera CameraOf(const Engine& engine) {
  FrameCamera camera;
  if (const Camera* active = engine.ActiveCamera()) {
    camera.position = active->ViewCenter();
    // A camera without a positive half height keeps the default one of FrameCamera.
    if (active->halfHeight > 0) camera.halfHeight = active->ViewHalfHeight();
    camera.background = active->background;
  }
  return camera;
}

}  // namespace

void BuildPicture(const Engine& engine, FrameOutput* out) {
  out->camera = CameraOf(engine);
  CollectDrawItems(engine, &out->items);
}

void BuildHiddenPicture(const Engine& engine, FrameOutput* out) {
  out->camera = CameraOf(engine);
  out->items.clear();
  Collector collector{engine, &out->items};
  const Pose root;
  // The items stay in walk order; unlike the normal picture they are not sorted.
  for (const SceneObject* o : engine.Roots()) collector.VisitHidden(*o, root, false);
}

FrameOutputBuilder::FrameOutputBuilder(Engine& engine) : engine_(engine) {
  engine_.SetAudioOut(this);
  // Sound held by the game before this builder came stays held.
  if (engine_.AudioPaused()) SetPaused(true);
}

FrameOutputBuilder::~FrameOutputBuilder() {
  // Another output may have been set since, and that one must stay in place.
  if (engine_.GetAudioOut() == this) engine_.SetAudioOut(nullptr);
}

// The result is the builder's own buffer, overwritten by the next Build.
const FrameOutput& FrameOutputBuilder::Build() {
  BuildPicture(engine_, &output_);
  // The swap brings back the commands of the previous build, and the clear drops them, so each
  // command is handed out once.
  output_.sounds.swap(pendingSounds_);
  pendingSounds_.clear();
  return output_;
}

int FrameOutputBuilder::Play(const SoundAsset& sound, bool loop, float volume) {
  SoundCommand c;
  c.kind = SoundCommand::Kind::Play;
  c.voice = nextVoice_++;
  c.sound = &sound;
  c.loop = loop;
  c.volume = volume;
  pendingSounds_.push_back(c);
  return c.voice;
}

void FrameOutputBuilder::Stop(int voice) {
  // Zero and negative numbers are not voices, so stopping one does nothing.
  if (voice <= 0) return;
  // A voice started and stopped within one frame is never heard.
  for (auto it = pendingSounds_.begin(); it != pendingSounds_.end(); ++it) {
    if (it->kind == SoundCommand::Kind::Play && it->voice == voice) {
      pendingSounds_.erase(it);
      return;
    }
  }
  // The Play has already gone out with an earlier build, so an explicit Stop has to follow it.
  SoundCommand c;
  c.kind = SoundCommand::Kind::Stop;
  c.voice = voice;
  pendingSounds_.push_back(c);
}

void FrameOutputBuilder::SetPaused(bool paused) {
  SoundCommand c;
  c.kind = paused ? SoundCommand::Kind::Pause : SoundCommand::Kind::Resume;
  pendingSounds_.push_back(c);
}

}  // namespace engine
