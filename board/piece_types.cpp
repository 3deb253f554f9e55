/*
 * Maps a piece kind to its enumerator's spelling through a switch without a default, which lets a
 * compiler warn when a new kind has no case.
 */
#include "board/piece_types.h"

namespace Match3 {

const char* PieceTypeName(PieceType type) {
  switch (type) {
    case PieceType::Empty:
      return "Empty";
    case PieceType::Normal:
      return "Normal";
    case PieceType::Bubble:
      return "Bubble";
    case PieceType::RowClear:
      return "RowClear";
    case PieceType::ColumnClear:
      return "ColumnClear";
    case PieceType::Rainbow:
      return "Rainbow";
    case PieceType::Count:
      return "Count";
    case PieceType::Stump:
      return "Stump";
    case PieceType::AbsolutelyEmpty:
      return "AbsolutelyEmpty";
    case PieceType::Stone:
      return "Stone";
    case PieceType::Stone2:
      return "Stone2";
    case PieceType::WoodBox:
      return "WoodBox";
    case PieceType::WoodBox2:
      return "WoodBox2";
  }
  // Reached only by a number outside the enum, such as 13 cast to PieceType.
  return "?";
}

}  // namespace Match3
