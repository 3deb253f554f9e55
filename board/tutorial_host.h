#pragma once

namespace engine {
class SceneObject;
}

namespace Match3 {

// What a tutorial board tells the story that runs it (on the object tagged
// "TreaningObj"): its first cleared piece switches the dialog's interface
// off, and once the board is gone the next board and dialog come in. The
// board knows only this, not the story's classes.
class TutorialHost {
public:
  virtual ~TutorialHost() = default;
  virtual void enableOff() = 0;
  virtual void enableOn() = 0;
};

// The host among the object's behaviours; null when it has none.
TutorialHost* TutorialHostOn(const engine::SceneObject& object);

}  // namespace Match3
