#pragma once

#include "board/clearable_piece.h"

namespace Match3 {

// A row or column piece: after itself it clears its whole row (isRow) or
// column. The template's isRow decides, not the piece's kind.
class ClearLinePiece : public ClearablePiece {
public:
  bool isRow = false;  // designer-set

  void Clear() override;
};

}  // namespace Match3
