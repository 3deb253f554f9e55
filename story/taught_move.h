#pragma once

#include "board/tutorial_host.h"
#include "engine/behaviour.h"
#include "engine/handle.h"

namespace Match3 {

class Dialog;
class GamePiece;

// On a tutorial board: the board takes only the move its dialog teaches,
// the swap of two pieces the dialog marks (or of a marked rainbow with any
// neighbour), so a plain line of three elsewhere cannot end the step before
// the striped piece or rainbow the hedgehog speaks of is made. Any other
// swap glides back as a swap that makes no line does.
class TaughtMove : public engine::Behaviour, public SwapRule {
public:
  engine::Ref<Dialog> dialog;

  bool Allows(const GamePiece& a, const GamePiece& b) const override;
};

}  // namespace Match3
