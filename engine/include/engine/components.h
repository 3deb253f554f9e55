#pragma once

// The engine's own behaviours (sprites, text labels, image elements, pressable
// buttons, touch areas, the camera, view anchors, animators, sounds,
// lifetimes, particle bursts) and the scene-bound calls buttons and
// animations make (Binding).

#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/label_text.h"
#include "engine/math.h"
#include "engine/resources.h"
#include "engine/routine.h"
#include "engine/scene_object.h"
#include "engine/text_align.h"

namespace engine {

class Registry;

// The engine's own behaviours: what can be drawn, touched, heard and seen
// through. Back ends read their state; tests read it too.

// The argument of a scene-bound call: none, or one bool, int or text.
enum class OpArgKind { None, Bool, Int, Text };
struct OpArg {
  OpArgKind kind = OpArgKind::None;
  bool b = false;
  int i = 0;
  std::string s;
};

// A scene-bound call: an operation of a behaviour type on a scene object,
// with at most one bool, int or text argument.
struct Binding {
  Ref<SceneObject> target;
  std::string behaviour;  // registered type name, e.g. "Match3.Buttons"
  std::string op;
  OpArg arg;
  // Calls the operation; false (and a diagnostic line) when the target is gone.
  bool Invoke(SceneObject& context) const;
};

class Sprite : public Behaviour {
public:
  Image image;
  Vec2 size{1, 1};  // world units
  Color color;
  int sortOrder = 0;
  bool visible = true;
};

class TextLabel : public Behaviour {
public:
  LabelText text;
  std::string font = "sans";  // "sans" (Latin, Cyrillic) or "korean"; Hangul falls back itself
  float size = 0.5f;          // letter height in world units
  Color color{0.1f, 0.1f, 0.1f, 1};
  TextAlign align = TextAlign::Center;
  float wrapWidth = 0;  // world units; 0 = no wrapping
  int sortOrder = 100;
  bool visible = true;
};

class ImageElement : public Behaviour {
public:
  Image image;
  Vec2 size{1, 1};
  Color color;
  int sortOrder = 50;
  bool visible = true;
};

// An on-screen button: a press and release on it calls its bindings while it
// is usable. Its touch area is the object's TouchArea.
class PressableButton : public Behaviour {
public:
  bool usable = true;
  std::vector<Binding> onClick;
  Image pressedImage;  // looks; empty keeps the normal look
  Image unusableImage;
  bool IsPressed() const { return pressed_; }
  void Click();  // what a completed press does

  void OnPointerDown() override;
  void OnPointerUp() override;

private:
  bool pressed_ = false;
};

enum class TouchShape { Rect, Circle };

class TouchArea : public Behaviour {
public:
  TouchShape shape = TouchShape::Rect;
  Vec2 size{1, 1};  // rect, world units, centred on the object
  float radius = 0.5f;
  Vec2 offset{0, 0};
  bool Contains(Vec3 worldPoint) const;
};

// Orthographic camera: `halfHeight` is half the view's height in world units
// on a screen of the shape the scene was laid out for, `layoutAspect` (width
// over height). A narrower screen shows more of the world above and below, so
// the whole width laid out stays in view; a wider one shows more at the sides.
// A scene that lays itself out for every screen shape sets `layoutAspect` to 0:
// the view is then exactly `halfHeight` high. With `smallestPixelsPerUnit` the
// view shows less of the world where a world unit would be drawn smaller (a
// phone on its side), so buttons and texts keep their size for a finger;
// `zoomTowards` says which part of the view laid out it keeps, from -1 (its
// bottom edge) to 1 (its top edge), 0 the middle.
class Camera : public Behaviour {
public:
  float halfHeight = 8;
  float layoutAspect = 9.0f / 16.0f;
  float smallestPixelsPerUnit = 0;
  float zoomTowards = 0;
  Color background{0.55f, 0.78f, 0.55f, 1};
  // Half the view's height in world units on the engine's screen now.
  float ViewHalfHeight() const;
  // The world point in the middle of the view.
  Vec3 ViewCenter() const;
  Vec3 ScreenToWorld(Vec2 screenPixels) const;
  Vec2 WorldToScreen(Vec3 world) const;
};

// Keeps its object at a place of the view: `corner` is where in the view, from
// (-1, -1) at the bottom left to (1, 1) at the top right, (0, 0) the middle,
// and `offset` how far from there in world units. A map's buttons stay in
// their corners however the screen is shaped and wherever the camera goes.
class ViewAnchor : public Behaviour {
public:
  Vec2 corner{0, 0};
  Vec2 offset{0, 0};
  void OnSceneReady() override { Follow(); }
  void OnFrame() override { Follow(); }

private:
  void Follow();
};

// Named animation states; Play(name) starts one; a state's end can call
// bindings. `enabled` is the animation's on/off switch.
struct AnimationEndEvent {
  std::string state;
  std::vector<Binding> calls;
};

class Animator : public Behaviour {
public:
  std::vector<Clip> states;
  std::string defaultState;
  bool enabled = true;
  std::vector<AnimationEndEvent> endEvents;

  // Plays the state of that name from its start; unknown names are kept as
  // the current state (with length 0) so tests still see what was asked.
  void Play(const std::string& state);
  const std::string& CurrentState() const { return current_; }
  float StateTime() const { return time_; }
  const ClipAsset* CurrentClip() const { return clip_; }
  int PlayCount() const { return playCount_; }
  const ClipAsset* FindClip(const std::string& state) const;

  void OnCreate() override;
  void OnShow() override;

private:
  // Plays the current state frame by frame and ends with it: an animator at
  // rest takes no frame calls at all, so idle pieces cost nothing.
  Routine Run();
  void Advance();

  std::string current_;
  const ClipAsset* clip_ = nullptr;
  float time_ = 0;
  bool ended_ = false;
  int playCount_ = 0;
};

class Sound : public Behaviour {
public:
  SoundFile file;
  bool loop = false;
  bool playWhenShown = false;
  float volume = 1;
  void Play();
  void Stop();
  bool IsPlaying() const { return playing_; }
  int PlayCount() const { return playCount_; }

  void OnShow() override;
  void OnHide() override;

private:
  bool playing_ = false;
  int playCount_ = 0;
  int voice_ = -1;
};

// Ends its own object after `seconds` of game time: particles and other
// short-lived effects.
class Lifetime : public Behaviour {
public:
  float seconds = 1;
  void OnFrame() override;

private:
  float age_ = 0;
};

// A small burst of sprites drawn around the object; pure looks.
class ParticleBurst : public Behaviour {
public:
  Image image;
  int count = 8;
  float speed = 2;  // world units per second
  float size = 0.3f;
  Color color;
  float Age() const { return age_; }
  void OnFrame() override;

private:
  float age_ = 0;
};

void RegisterEngineTypes(Registry& registry);

}  // namespace engine
