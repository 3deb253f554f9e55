#include "engine/frame_output_builder.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>

#include "engine/registry.h"
#include "engine/src/content_cache.h"
#include "engine/src/engine_access.h"
#include "engine/src/laid_out_scene.h"

namespace engine {

namespace {

// Where an object is drawn: its transform with its animator's current state
// applied on top, so animations also move, turn and fade its children.
struct Pose {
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
Pose OpeningPose(const Pose& parent, const SceneObject& object);

struct Collector {
  const Engine& engine;
  std::vector<DrawItem>* out;

  void AddImage(const SceneObject& o, const ImageAsset* image, Vec2 size, Color color,
                int sortOrder, const Pose& pose) {
    if (!image || color.a <= 0) return;
    DrawItem d;
    d.kind = DrawItem::Kind::Image;
    d.object = o.Sequence();
    d.sortOrder = sortOrder;
    d.center = pose.position;
    d.rotation = pose.rotation;
    d.color = color;
    d.image = image;
    d.size = {size.x * pose.scale.x, size.y * pose.scale.y};
    out->push_back(std::move(d));
  }

  // A button's look replaces or tints the picture of its own object.
  void ApplyButtonLook(const SceneObject& o, const ImageAsset** image, Color* color, bool* grey) {
    auto* button = o.GetBehaviour<PressableButton>();
    if (!button) return;
    if (!button->usable) {
      if (button->unusableImage.IsSet()) {
        *image = button->unusableImage.asset;
      } else {
        *grey = true;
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
    const ImageAsset* asset = pose.frame ? pose.frame : image.asset;
    bool grey = false;
    ApplyButtonLook(o, &asset, &color, &grey);
    const size_t before = out->size();
    AddImage(o, asset, size, Faded(color, pose.alpha), sortOrder, pose);
    if (out->size() > before) out->back().grey = grey;
  }

  void AddText(const SceneObject& o, const TextLabel& label, const Pose& pose) {
    if (label.text.empty() || label.size <= 0) return;
    DrawItem d;
    d.kind = DrawItem::Kind::Text;
    d.object = o.Sequence();
    d.sortOrder = label.sortOrder;
    d.center = pose.position;
    d.rotation = pose.rotation;
    d.color = Faded(label.color, pose.alpha);
    if (d.color.a <= 0) return;
    d.text = label.text.Str();
    d.font = label.font;
    d.align = label.align;
    d.letterHeight = label.size * std::fabs(pose.scale.y);
    d.wrapWidth = label.wrapWidth * std::fabs(pose.scale.x);
    out->push_back(std::move(d));
  }

  // The burst's sprites fly straight out from the object and fade over its
  // lifetime; their directions are spread evenly with a fixed wobble so a
  // burst looks the same on every frame it is drawn.
  void AddParticles(const SceneObject& o, const ParticleBurst& burst, const Pose& pose) {
    if (!burst.image.IsSet() || burst.count <= 0) return;
    const auto* life = o.GetBehaviour<Lifetime>();
    const float span = life && life->seconds > 0 ? life->seconds : 1.0f;
    const float age = burst.Age();
    const float progress = Clamp01(age / span);
    const auto* sprite = o.GetBehaviour<Sprite>();
    const int sortOrder = sprite ? sprite->sortOrder + 1 : kParticleOrder;
    const float side = burst.size * (1 - 0.5f * progress);
    const Color color = Faded(burst.color, pose.alpha * (1 - progress));
    for (int i = 0; i < burst.count; ++i) {
      const float wobble = 0.35f * std::sin(static_cast<float>(i) * 12.9898f);
      const float angle =
          (static_cast<float>(i) + wobble) * 2 * 3.14159265f / static_cast<float>(burst.count);
      const float reach = burst.speed * age * (1 + 0.25f * wobble);
      Pose p = pose;
      p.position = {pose.position.x + std::cos(angle) * reach,
                    pose.position.y + std::sin(angle) * reach, pose.position.z};
      p.rotation = pose.rotation + angle / kDegToRad;
      AddImage(o, burst.image.asset, {side, side}, color, sortOrder, p);
    }
  }

  void Visit(const SceneObject& o, const Pose& parent) {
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
    for (const SceneObject* child : o.Children()) Visit(*child, pose);
  }

  // The pictures of what is not shown now, at rest: each object under a
  // hidden one (or hidden itself) as it would be drawn if shown.
  void VisitHidden(const SceneObject& o, const Pose& parent, bool hidden) {
    if (o.IsDestroyed()) return;
    hidden = hidden || !o.IsShown();
    const Pose pose = ChildPose(parent, o, !hidden);
    if (hidden)
      for (const auto& b : o.Behaviours()) {
        const Behaviour* raw = b.get();
        if (auto* s = BehaviourAs<Sprite>(raw)) {
          if (s->visible) AddImage(o, s->image.asset, s->size, s->color, s->sortOrder, pose);
        } else if (auto* e = BehaviourAs<ImageElement>(raw)) {
          if (e->visible) AddImage(o, e->image.asset, e->size, e->color, e->sortOrder, pose);
        }
      }
    for (const SceneObject* child : o.Children()) VisitHidden(*child, pose, hidden);
  }
};

// The pose with `clip` at time `t` on top of the object's transform.
Pose PoseWith(const Pose& parent, const SceneObject& object, const ClipAsset* playing, float t) {
  Vec3 local = object.LocalPosition();
  float rotation = object.LocalRotation();
  Vec3 scale = object.LocalScale();
  float alpha = 1;
  const ImageAsset* frame = nullptr;
  if (playing) {
    const ClipAsset& clip = *playing;
    const Vec3 s = clip.scale.Sample(t, {1, 1, 1});
    scale = {scale.x * s.x, scale.y * s.y, scale.z};
    rotation += clip.rotation.Sample(t, {0, 0, 0}).x;
    alpha = clip.alpha.Sample(t, {1, 0, 0}).x;
    const Vec3 offset = clip.offset.Sample(t, {0, 0, 0});
    local = {local.x + offset.x, local.y + offset.y, local.z};
    frame = FrameAt(clip, t);
  }
  const float r = parent.rotation * kDegToRad;
  const float c = std::cos(r), sn = std::sin(r);
  const float x = local.x * parent.scale.x, y = local.y * parent.scale.y;
  Pose p;
  p.position = {parent.position.x + x * c - y * sn, parent.position.y + x * sn + y * c,
                parent.position.z + local.z * parent.scale.z};
  p.rotation = parent.rotation + rotation;
  p.scale = {parent.scale.x * scale.x, parent.scale.y * scale.y, parent.scale.z * scale.z};
  p.alpha = parent.alpha * Clamp01(alpha);
  p.frame = frame;
  return p;
}

Pose ChildPose(const Pose& parent, const SceneObject& object, bool animated) {
  if (auto* animator = animated ? object.GetBehaviour<Animator>() : nullptr;
      animator && animator->enabled && animator->CurrentClip())
    return PoseWith(parent, object, animator->CurrentClip(), animator->StateTime());
  return PoseWith(parent, object, nullptr, 0);
}

// The pose a compiled object is first drawn in: its animator's first state
// from its start, if it plays one.
Pose OpeningPose(const Pose& parent, const SceneObject& object) {
  const auto* animator = object.GetBehaviour<Animator>();
  const ClipAsset* opening = animator && animator->enabled && !animator->defaultState.empty()
                                 ? animator->FindClip(animator->defaultState)
                                 : nullptr;
  return PoseWith(parent, object, opening, 0);
}

void CollectDrawItems(const Engine& engine, std::vector<DrawItem>* out) {
  out->clear();
  Collector collector{engine, out};
  const Pose root;
  for (const SceneObject* o : engine.Roots()) collector.Visit(*o, root);
  std::stable_sort(out->begin(), out->end(),
                   [](const DrawItem& a, const DrawItem& b) { return a.sortOrder < b.sortOrder; });
}

bool EndsWith(const std::string& s, const char* tail) {
  const std::string t = tail;
  return s.size() > t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

// Walks a compiled scene's prototypes, none of them in the scene graph, as
// they would stand at rest once loaded.
struct SceneWalk {
  const Engine& engine;
  ContentCache& content;
  std::vector<DrawItem>* shown;
  std::vector<DrawItem>* later;
  std::vector<const TemplateAsset*> chain;  // the templates being walked, to stop a loop
  FrameCamera camera;
  bool cameraFound = false;
  // A template names templates that name templates: far enough for a board's
  // pieces and their particles.
  static constexpr size_t kTemplateDepth = 4;

  struct Own {
    std::vector<DrawItem>* list;
    size_t index;
  };

  // The templates and pictures a field's value names (a dump holds paths).
  void Named(const Json& value, std::vector<const TemplateAsset*>* templates,
             std::vector<const ImageAsset*>* images) {
    if (value.is_array() || value.is_object()) {
      for (const Json& part : value) Named(part, templates, images);
      return;
    }
    if (!value.is_string()) return;
    const std::string& path = value.get_ref<const std::string&>();
    if (EndsWith(path, ".json")) {
      if (const TemplateAsset* t = content.CompileTemplateFile(path, nullptr); t && t->root)
        templates->push_back(t);
    } else if (EndsWith(path, ".svg") || EndsWith(path, ".png")) {
      std::string problem;
      if (const ImageAsset* image = content.Image(path, &problem)) images->push_back(image);
    }
  }

  void Walk(const SceneObject& o, const Pose& parent, bool hidden, std::vector<Own>* ownOut) {
    hidden = hidden || !o.ActiveFlag();
    const Pose pose = OpeningPose(parent, o);
    std::vector<DrawItem>* out = hidden ? later : shown;
    Collector collect{engine, out};
    std::vector<Own> own;
    std::vector<const TemplateAsset*> templates;
    std::vector<const ImageAsset*> images;
    for (const auto& b : o.Behaviours()) {
      const Behaviour* raw = b.get();
      const size_t before = out->size();
      // A sprite frame of the opening state shows first, its own picture after.
      auto add = [&](const Image& image, Vec2 size, Color color, int sortOrder) {
        collect.AddImage(o, image.asset, size, color, sortOrder, pose);
        if (pose.frame && pose.frame != image.asset)
          collect.AddImage(o, pose.frame, size, color, sortOrder, pose);
      };
      if (auto* s = BehaviourAs<Sprite>(raw)) {
        if (s->visible) add(s->image, s->size, s->color, s->sortOrder);
      } else if (auto* e = BehaviourAs<ImageElement>(raw)) {
        if (e->visible) add(e->image, e->size, e->color, e->sortOrder);
      } else if (auto* t = BehaviourAs<TextLabel>(raw)) {
        if (t->visible && !hidden) collect.AddText(o, *t, pose);
      } else if (auto* c = BehaviourAs<Camera>(raw); c && !hidden && !cameraFound) {
        // The view it gives on the engine's screen, which the scene will be
        // shown on.
        cameraFound = true;
        const Vec3 at = o.Position(), view = c->ViewCenter();
        camera.position = {pose.position.x + view.x - at.x, pose.position.y + view.y - at.y,
                           pose.position.z};
        if (c->halfHeight > 0) camera.halfHeight = c->ViewHalfHeight();
        camera.background = c->background;
      }
      if (out->size() > before && (*out)[before].kind == DrawItem::Kind::Image)
        own.push_back({out, before});
      for (const TypeInfo* info = raw->Info(); info; info = info->base)
        for (const FieldInfo& field : info->fields)
          if (field.dump) Named(field.dump(raw), &templates, &images);
    }
    if (ownOut) ownOut->insert(ownOut->end(), own.begin(), own.end());
    std::vector<Own> near = own;  // this object's pictures and its children's
    for (const SceneObject* child : o.Children()) Walk(*child, pose, hidden, &near);
    std::set<const TemplateAsset*> seen;
    for (const TemplateAsset* t : templates) {
      if (!seen.insert(t).second || chain.size() >= kTemplateDepth) continue;
      if (std::find(chain.begin(), chain.end(), t) != chain.end()) continue;
      chain.push_back(t);
      Walk(*t->root, pose, hidden, nullptr);
      chain.pop_back();
    }
    // A picture a behaviour names goes onto one of these in play.
    std::set<const ImageAsset*> named(images.begin(), images.end());
    for (const ImageAsset* image : named)
      for (const Own& at : near) {
        DrawItem copy = (*at.list)[at.index];
        if (copy.image == image) continue;
        copy.image = image;
        at.list->push_back(copy);
      }
  }
};

FrameCamera CameraOf(const Engine& engine) {
  FrameCamera camera;
  if (const Camera* active = engine.ActiveCamera()) {
    camera.position = active->ViewCenter();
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

namespace {

// The pictures of the objects not shown now, each as it would be drawn at
// rest if it were shown: what a scene may show later, for preparing its art.
void BuildHiddenPicture(const Engine& engine, FrameOutput* out) {
  out->camera = CameraOf(engine);
  out->items.clear();
  Collector collector{engine, &out->items};
  const Pose root;
  for (const SceneObject* o : engine.Roots()) collector.VisitHidden(*o, root, false);
}

void HoldIfPaused(const Engine& engine, std::vector<SoundCommand>* sounds) {
  if (!EngineAccess::AudioPaused(engine)) return;
  SoundCommand hold;
  hold.kind = SoundCommand::Kind::Pause;
  sounds->push_back(hold);
}
}  // namespace

bool BuildScenePicture(Engine& engine, int scene, FrameOutput* shown, FrameOutput* later) {
  ContentCache& content = EngineAccess::Content(engine);
  const std::string file = engine.SceneFile(scene);
  if (file.empty()) return false;
  const CompiledScene* compiled = content.CompileScene(file, nullptr);
  if (!compiled) return false;
  SceneWalk walk{engine, content, &shown->items, &later->items, {}, {}, false};
  shown->items.clear();
  later->items.clear();
  const LaidOutScene laidOut(engine, compiled->roots, engine.ScreenSize());
  const Pose root;
  for (const SceneObject* o : laidOut.Roots()) walk.Walk(*o, root, false, nullptr);
  std::stable_sort(shown->items.begin(), shown->items.end(),
                   [](const DrawItem& a, const DrawItem& b) { return a.sortOrder < b.sortOrder; });
  shown->camera = later->camera = walk.camera;
  return true;
}

FrameOutputBuilder::FrameOutputBuilder(Engine& engine, Previews previews)
    : engine_(engine), previews_(previews == Previews::Yes) {}

void FrameOutputBuilder::AddPreviews() {
  const int scene = output_.scene, expected = output_.expectedScene;
  if (!previews_ || (scene == previewedScene_ && expected == previewedExpected_)) return;
  previewedScene_ = scene;
  previewedExpected_ = expected;
  FrameOutput hidden;
  BuildHiddenPicture(engine_, &hidden);
  output_.hidden = std::move(hidden.items);
  // The scene it expects, then the map, which every scene leads back to.
  std::vector<int> scenes{expected};
  if (expected != 0) scenes.push_back(0);
  for (const int s : scenes) {
    if (s < 0 || s == scene) continue;
    FrameOutput shown, later;
    if (!BuildScenePicture(engine_, s, &shown, &later)) continue;
    output_.upcoming.push_back({s, shown.camera, std::move(shown.items), std::move(later.items)});
  }
}

void FrameOutputBuilder::CatchUp() {
  std::vector<SoundCommand> unheard;
  engine_.TakeSounds(&unheard);
  first_.clear();
  HoldIfPaused(engine_, &first_);
  EngineAccess::SoundingLoops(engine_, &first_);
}

const FrameOutput& FrameOutputBuilder::Build() {
  BuildPicture(engine_, &output_);
  output_.scene = engine_.ActiveSceneIndex();
  output_.expectedScene = engine_.ExpectedNextScene();
  output_.hidden.clear();
  output_.upcoming.clear();
  AddPreviews();
  engine_.TakeSounds(&output_.sounds);
  if (!first_.empty()) {
    output_.sounds.insert(output_.sounds.begin(), first_.begin(), first_.end());
    first_.clear();
  }
  return output_;
}

}  // namespace engine
