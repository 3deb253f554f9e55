/*
 * Makes the built-in behaviours work and registers them with their fields and operations. Scene
 * files give buttons and animators lists of calls; a call is checked when it is read, gets its
 * target object later in the load, and looks up the behaviour and operation by name when it runs.
 * The camera turns its settings and the screen size into one view, which the anchors and both
 * coordinate conversions share. Animators advance in a routine of their own, while lifetimes and
 * particle bursts age by frame calls. Code that runs calls first copies what it needs, since a
 * call may destroy its own object.
 */
#include "engine/components.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/registry.h"
#include "engine/src/engine_access.h"

namespace engine {

// A label's text reads and writes as a plain text.
template <>
struct Codec<LabelText> {
  static constexpr bool kHasRefs = false;
  static void Read(LabelText& v, const Json& j, LoadContext& c) {
    std::string text;
    Codec<std::string>::Read(text, j, c);
    v = std::move(text);
  }
  static Json Dump(const LabelText& v) { return v.Str(); }
};

// Written in a file as {"target": "path", "behaviour": "Type", "op": "Name",
// "arg": true|1|"text"}; checked when the file loads.
template <>
struct Codec<Binding> {
  static constexpr bool kHasRefs = true;
  static void Read(Binding& v, const Json& j, LoadContext& c);
  static void Remap(Binding& v, const RemapContext& r) {
    // Only the target points at an object; the behaviour and operation are names and need no
    // change.
    Codec<Ref<SceneObject>>::Remap(v.target, r);
  }
  static Json Dump(const Binding& v);
};

// ---------------------------------------------------------------- bindings

void Codec<Binding>::Read(Binding& v, const Json& j, LoadContext& c) {
  // Starts from an empty binding, so after any error below the target stays unset and Invoke does
  // nothing but log.
  v = {};
  if (!j.is_object() || !j.contains("target") || !j.contains("behaviour") || !j.contains("op") ||
      !j["target"].is_string() || !j["behaviour"].is_string() || !j["op"].is_string()) {
    c.Error(
        "a call is {\"target\": object path, \"behaviour\": type, \"op\": operation[, \"arg\": "
        "value]}");
    return;
  }
  // An unknown key is reported but reading goes on, so one load can show several problems. A
  // "comment" key is let through and ignored.
  for (auto& [key, value] : j.items())
    if (key != "target" && key != "behaviour" && key != "op" && key != "arg" && key != "comment") {
      PathScope s(c, key);
      c.Error("unknown key '" + key + "' of a call");
    }
  v.behaviour = j["behaviour"].get<std::string>();
  v.op = j["op"].get<std::string>();
  if (j.contains("arg")) {
    const Json& a = j["arg"];
    if (a.is_boolean()) {
      v.arg.kind = OpArgKind::Bool;
      v.arg.b = a.get<bool>();
    } else if (a.is_number_integer()) {
      v.arg.kind = OpArgKind::Int;
      v.arg.i = a.get<int>();
    } else if (a.is_string()) {
      v.arg.kind = OpArgKind::Text;
      v.arg.s = a.get<std::string>();
    } else {
      PathScope s(c, "arg");
      c.Error("an argument is true/false, an integer or a text");
    }
  }
  const TypeInfo* type = c.Types().FindType(v.behaviour);
  if (!type) {
    PathScope s(c, "behaviour");
    c.Error("unknown behaviour type '" + v.behaviour + "'");
    return;
  }
  const OpInfo* op = type->FindOp(v.op);
  if (!op) {
    PathScope s(c, "op");
    c.Error("'" + v.behaviour + "' has no operation '" + v.op + "' that a scene can call");
    return;
  }
  // The kind must match exactly, with no conversion: {"op": "Click", "arg": 1} on a
  // PressableButton reads as Int and is refused, because Click takes no argument.
  if (op->arg != v.arg.kind) {
    // Indexed by OpArgKind, so the texts must keep the order of its values.
    static const char* kKinds[] = {"no argument", "a true/false argument", "an integer argument",
                                   "a text argument"};
    c.Error("operation '" + v.op + "' takes " + kKinds[static_cast<int>(op->arg)]);
    return;
  }
  Binding* slot = &v;
  const std::string typeName = v.behaviour;
  // The object is looked up later, and the callback then writes through slot, so this Binding must
  // not move in memory before that. The callback returns an empty text for success and otherwise
  // the problem.
  c.ResolveObjectLater(j["target"].get<std::string>(), [slot, typeName](SceneObject* o) {
    if (!o->GetBehaviourByTypeName(typeName))
      return "object '" + o->Name() + "' has no " + typeName + " behaviour";
    slot->target = o;
    return std::string();
  });
}

Json Codec<Binding>::Dump(const Binding& v) {
  Json j = {{"target", v.target ? Json(ObjectPathOf(v.target.Get())) : Json(nullptr)},
            {"behaviour", v.behaviour},
            {"op", v.op}};
  if (v.arg.kind == OpArgKind::Bool) j["arg"] = v.arg.b;
  if (v.arg.kind == OpArgKind::Int) j["arg"] = v.arg.i;
  if (v.arg.kind == OpArgKind::Text) j["arg"] = v.arg.s;
  return j;
}

bool Binding::Invoke(SceneObject& context) const {
  // Each lookup passes null on to the next, so a lost object, behaviour or operation all end in
  // the same log line and false.
  SceneObject* t = target.Get();
  Behaviour* b = t ? t->GetBehaviourByTypeName(behaviour) : nullptr;
  const OpInfo* info = b ? b->Info()->FindOp(op) : nullptr;
  if (!info) {
    context.GetEngine().GetLog().Write("A call of " + behaviour + "." + op + " from '" +
                                       context.Name() + "' has lost its target");
    return false;
  }
  info->call(*b, arg);
  return true;
}

// ---------------------------------------------------------------- buttons

void PressableButton::OnPointerDown() { pressed_ = true; }

void PressableButton::OnPointerUp() {
  const bool releasedOver = EngineAccess::HoverTarget(GetEngine()) == &Object();
  // A click needs a press that began on this button and a release over it. usable is read at the
  // release, so a button made unusable while held does not click.
  const bool wasPressed = pressed_;
  pressed_ = false;
  if (wasPressed && releasedOver && usable) Click();
}

// Also an operation that scenes can call, and on that way neither usable nor a press is asked for.
void PressableButton::Click() {
  // A call may load another scene or destroy this object: copy first.
  const std::vector<Binding> calls = onClick;
  Ref<SceneObject> self = &Object();
  EngineAccess::TellButtonClicked(GetEngine(), Object());
  for (const Binding& b : calls) {
    if (!self) return;
    b.Invoke(*self);
  }
}

bool TouchArea::Contains(Vec3 p) const {
  const Vec3 c = Object().Position();
  const Vec3 s = Object().WorldScale();
  // The offset and size follow the object's scale, but its rotation plays no part. fabs keeps a
  // mirrored object touchable: radius 0.5 at scale x -2 gives r = 1. A circle takes the x scale
  // only; points on the edge count as inside.
  const float dx = p.x - (c.x + offset.x * s.x);
  const float dy = p.y - (c.y + offset.y * s.y);
  if (shape == TouchShape::Circle) {
    const float r = radius * std::fabs(s.x);
    return dx * dx + dy * dy <= r * r;
  }
  return std::fabs(dx) <= size.x * std::fabs(s.x) / 2 &&
         std::fabs(dy) <= size.y * std::fabs(s.y) / 2;
}

namespace {

// Half the view's height as laid out for the screen's shape, and as drawn.
void ViewHalves(const Camera& c, Vec2 screen, float* laidOut, float* drawn) {
  *laidOut = *drawn = c.halfHeight;
  if (screen.x <= 0 || screen.y <= 0) return;
  // A screen narrower than layoutAspect gets a taller view, so the laid-out width still fits. With
  // halfHeight 5, layoutAspect 0.5 and a 1000x2500 screen the factor is 0.5 * 2.5 = 1.25 and the
  // half height 6.25; the half width is 6.25 * 0.4 = 2.5, the same as 5 * 0.5. A wider screen
  // keeps halfHeight.
  if (c.layoutAspect > 0) *laidOut *= std::max(1.0f, c.layoutAspect * screen.y / screen.x);
  *drawn = *laidOut;
  // Caps the view so that a unit never gets fewer pixels than this: at 250 on a screen 2500 high,
  // 6.25 is cut to 2500 / 500 = 5. The drawn view is then smaller than the laid-out one.
  if (c.smallestPixelsPerUnit > 0)
    *drawn = std::min(*drawn, screen.y / (2 * c.smallestPixelsPerUnit));
}

}  // namespace

float Camera::ViewHalfHeight() const {
  float laidOut = 0, drawn = 0;
  ViewHalves(*this, GetEngine().ScreenSize(), &laidOut, &drawn);
  return drawn;
}

Vec3 Camera::ViewCenter() const {
  float laidOut = 0, drawn = 0;
  ViewHalves(*this, GetEngine().ScreenSize(), &laidOut, &drawn);
  const Vec3 p = Object().Position();
  // Slides the smaller drawn view inside the laid-out one. With half heights 6.25 and 5,
  // zoomTowards 1 moves it up by 1.25, so the top edges meet; -1 does so at the bottom and 0 keeps
  // the middle. The clamp keeps it from leaving the layout.
  return {p.x, p.y + std::clamp(zoomTowards, -1.0f, 1.0f) * (laidOut - drawn), p.z};
}

void ViewAnchor::Follow() {
  const Camera* camera = GetEngine().ActiveCamera();
  const Vec2 screen = GetEngine().ScreenSize();
  if (!camera || screen.y <= 0) return;
  const float halfHeight = camera->ViewHalfHeight();
  const float halfWidth = halfHeight * screen.x / screen.y;
  const Vec3 view = camera->ViewCenter();
  const Vec3 at = Object().Position();
  // corner counts in half views from the centre: (1, 1) is the top right. With half sizes 2 and 5
  // and offset (-0.5, -0.5) the object stands 1.5 right of and 4.5 above the view's centre. Its z
  // is kept.
  Object().SetPosition(
      {view.x + corner.x * halfWidth + offset.x, view.y + corner.y * halfHeight + offset.y, at.z});
}

Vec3 Camera::ScreenToWorld(Vec2 screen) const {
  const Vec2 size = GetEngine().ScreenSize();
  const float h = size.y > 0 ? size.y : 1;
  // World units per pixel, the same on both axes. On an 800x600 screen with half height 3 it is
  // 0.01, so pixel (400, 0) lies 3 units above the centre; y is turned round because screen y
  // grows downwards.
  const float upp = 2 * ViewHalfHeight() / h;
  const Vec3 c = ViewCenter();
  return {c.x + (screen.x - size.x / 2) * upp, c.y - (screen.y - size.y / 2) * upp, 0};
}

Vec2 Camera::WorldToScreen(Vec3 world) const {
  const Vec2 size = GetEngine().ScreenSize();
  const float h = size.y > 0 ? size.y : 1;
  // The inverse of ScreenToWorld, so the two must change together; world z is dropped.
  const float ppu = h / (2 * ViewHalfHeight());
  const Vec3 c = ViewCenter();
  return {size.x / 2 + (world.x - c.x) * ppu, size.y / 2 - (world.y - c.y) * ppu};
}

// ---------------------------------------------------------------- animation

const ClipAsset* Animator::FindClip(const std::string& state) const {
  // Matches the name inside the clip, not its file path; the first match wins.
  for (auto& c : states)
    if (c.IsSet() && c.asset->name == state) return c.asset;
  return nullptr;
}

void Animator::Play(const std::string& state) {
  current_ = state;
  // May be null: a state without a clip has length 0 and ends at its first Advance, with its end
  // events run.
  clip_ = FindClip(state);
  time_ = 0;
  ended_ = false;
  ++playCount_;
  // A routine already running carries on with the new state. On a hidden object none is started;
  // OnShow does that.
  if (Object().IsShown() && !GetEngine().IsRoutineRunning(*this, "Animator"))
    StartRoutine(Run(), "Animator");
}

void Animator::OnShow() {
  // A hidden object's routines stop; a state still playing picks up again.
  if (!current_.empty() && !ended_ && !GetEngine().IsRoutineRunning(*this, "Animator"))
    StartRoutine(Run(), "Animator");
}

Routine Animator::Run() {
  while (!current_.empty() && !ended_) {
    // Waits first, so time moves from the next frame on. While enabled is false the routine lives
    // on but the time stands still.
    co_await NextFrame();
    if (enabled) Advance();
  }
}

void Animator::OnCreate() {
  // A state set by an earlier Play is kept.
  if (!defaultState.empty() && current_.empty()) {
    Play(defaultState);
    playCount_ = 0;  // the default state is where the animator starts, not a play
  }
}

void Animator::Advance() {
  if (current_.empty()) return;
  time_ += DeltaTime();
  const float length = clip_ ? clip_->length : 0;
  if (clip_ && clip_->loop) {
    // The rest is kept on wrapping: 1.25 s in a 1 s clip becomes 0.25. A looping clip returns
    // here, so it never ends and its end events do not run.
    if (length > 0) time_ = std::fmod(time_, length);
    return;
  }
  if (ended_ || time_ < length) return;
  // Set before the calls, because one of them may Play a state, which clears it again. The copied
  // state name keeps the remaining events those of the state that ended.
  ended_ = true;
  const std::string state = current_;
  const std::vector<AnimationEndEvent> events = endEvents;
  Ref<SceneObject> self = &Object();
  for (const auto& e : events) {
    if (e.state != state) continue;
    for (const Binding& b : e.calls) {
      if (!self) return;
      b.Invoke(*self);
    }
  }
}

// ---------------------------------------------------------------- audio

void Sound::Play() {
  // One Sound holds one voice, so a second Play cuts off the first.
  if (playing_ && voice_ >= 0) GetEngine().StopVoice(voice_);
  ++playCount_;
  playing_ = true;
  // Without a file the play still counts and playing_ is set, but there is no voice.
  voice_ = file.IsSet() ? GetEngine().PlaySound(*file.asset, loop, volume) : -1;
}

void Sound::Stop() {
  GetEngine().StopVoice(voice_);
  voice_ = -1;
  playing_ = false;
}

void Sound::OnShow() {
  if (playWhenShown) Play();
}

void Sound::OnHide() {
  if (playing_) Stop();
}

// ---------------------------------------------------------------- effects

void Lifetime::OnFrame() {
  // Game time, counted only in frames where the object is shown, so hiding it puts off its end.
  age_ += DeltaTime();
  if (age_ >= seconds) Destroy(&Object());
}

void ParticleBurst::OnFrame() { age_ += DeltaTime(); }

// ---------------------------------------------------------------- registry

void RegisterEngineTypes(Registry& r) {
  // Type and operation names registered here are the ones a call in a file uses; renaming one
  // makes such files fail to load.
  r.Enum<TextAlign>(
      "TextAlign",
      {{"Left", TextAlign::Left}, {"Center", TextAlign::Center}, {"Right", TextAlign::Right}});
  r.Enum<TouchShape>("TouchShape", {{"Rect", TouchShape::Rect}, {"Circle", TouchShape::Circle}});
  r.Record<AnimationEndEvent>("AnimationEndEvent")
      .Field("state", &AnimationEndEvent::state)
      .Field("calls", &AnimationEndEvent::calls);

  r.Type<Sprite>("Sprite")
      .Field("image", &Sprite::image)
      .Field("size", &Sprite::size)
      .Field("color", &Sprite::color)
      .Field("sortOrder", &Sprite::sortOrder)
      .Field("visible", &Sprite::visible);
  r.Type<TextLabel>("TextLabel")
      .Field("text", &TextLabel::text)
      .Field("font", &TextLabel::font)
      .Field("size", &TextLabel::size)
      .Field("color", &TextLabel::color)
      .Field("align", &TextLabel::align)
      .Field("wrapWidth", &TextLabel::wrapWidth)
      .Field("sortOrder", &TextLabel::sortOrder)
      .Field("visible", &TextLabel::visible);
  r.Type<ImageElement>("ImageElement")
      .Field("image", &ImageElement::image)
      .Field("size", &ImageElement::size)
      .Field("color", &ImageElement::color)
      .Field("sortOrder", &ImageElement::sortOrder)
      .Field("visible", &ImageElement::visible);
  r.Type<PressableButton>("PressableButton")
      .Field("usable", &PressableButton::usable)
      .Field("onClick", &PressableButton::onClick)
      .Field("pressedImage", &PressableButton::pressedImage)
      .Field("unusableImage", &PressableButton::unusableImage)
      .Op("Click", &PressableButton::Click);
  r.Type<TouchArea>("TouchArea")
      .Field("shape", &TouchArea::shape)
      .Field("size", &TouchArea::size)
      .Field("radius", &TouchArea::radius)
      .Field("offset", &TouchArea::offset);
  r.Type<Camera>("Camera")
      .Field("halfHeight", &Camera::halfHeight)
      .Field("layoutAspect", &Camera::layoutAspect)
      .Field("smallestPixelsPerUnit", &Camera::smallestPixelsPerUnit)
      .Field("zoomTowards", &Camera::zoomTowards)
      .Field("background", &Camera::background);
  // After every frame call that moves a camera.
  r.Type<ViewAnchor>("ViewAnchor")
      .Field("corner", &ViewAnchor::corner)
      .Field("offset", &ViewAnchor::offset)
      .Order(1000);
  r.Type<Animator>("Animator")
      .Field("states", &Animator::states)
      .Field("defaultState", &Animator::defaultState)
      .Field("enabled", &Animator::enabled)
      .Field("endEvents", &Animator::endEvents);
  r.Type<Sound>("Sound")
      .Field("file", &Sound::file)
      .Field("loop", &Sound::loop)
      .Field("playWhenShown", &Sound::playWhenShown)
      .Field("volume", &Sound::volume)
      .Op("Play", &Sound::Play)
      .Op("Stop", &Sound::Stop);
  r.Type<Lifetime>("Lifetime").Field("seconds", &Lifetime::seconds);
  r.Type<ParticleBurst>("ParticleBurst")
      .Field("image", &ParticleBurst::image)
      .Field("count", &ParticleBurst::count)
      .Field("speed", &ParticleBurst::speed)
      .Field("size", &ParticleBurst::size)
      .Field("color", &ParticleBurst::color);
}

}  // namespace engine
