#pragma once

#include <cstdint>

namespace Match3 {

// Kinds of board occupants. Stored as 32-bit integers; the numbers matter
// (clearing refuses the range Stump..WoodBox2).
enum class PieceType : std::int32_t {
  Empty = 0,
  Normal = 1,
  Bubble = 2,
  RowClear = 3,
  ColumnClear = 4,
  Rainbow = 5,
  Count = 6,  // while matches clear: "no special piece to make"
  Stump = 7,
  AbsolutelyEmpty = 8,
  Stone = 9,
  Stone2 = 10,
  WoodBox = 11,
  WoodBox2 = 12,
};
inline constexpr int kPieceTypeCount = 13;

// The six real colours come first: new pieces draw an index below NumColors.
enum class ColorType : std::int32_t {
  Yellow = 0,
  Purple = 1,
  Red = 2,
  Blue = 3,
  Green = 4,
  Pink = 5,
  Any = 6,
  Count = 7,
};

const char* PieceTypeName(PieceType type);

}  // namespace Match3
