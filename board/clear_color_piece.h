#pragma once

#include "board/clearable_piece.h"
#include "board/piece_types.h"

namespace Match3 {

// A rainbow: after itself it clears every piece of one colour, every piece
// for Any. Only a swap changes the colour, so a rainbow caught in another
// clear takes Yellow.
class ClearColorPiece : public ClearablePiece {
private:
  ColorType _color = ColorType::Yellow;

public:
  ColorType Color() const { return _color; }
  void SetColor(ColorType color) { _color = color; }

  void Clear() override;
};

}  // namespace Match3
