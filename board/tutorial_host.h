#pragma once

namespace engine {
class SceneObject;
}

namespace Match3 {

class GameGrid;
class GamePiece;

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

// What a tutorial step lets the player swap (the story's TaughtMove: only the
// pieces its dialog marks), on the tutorial board's own object.
class SwapRule {
public:
  virtual ~SwapRule() = default;
  virtual bool Allows(const GamePiece& a, const GamePiece& b) const = 0;
};

// True unless the board is a tutorial's and the first rule on its object
// refuses the swap.
bool TutorialAllowsSwap(const GameGrid& board, const GamePiece& a, const GamePiece& b);

}  // namespace Match3
