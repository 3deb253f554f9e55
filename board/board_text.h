#pragma once

#include <string>
#include <vector>

#include "board/game_grid.h"

namespace Match3 {

// A compact way to write a board: one character per cell, rows from the top,
// rows separated by a line break or '/'. Scene files give it in
// GameGrid.initialPiecesText; tools print boards the same way.
//
//   Y P R B G K   Normal piece: Yellow, Purple, Red, Blue, Green, Pink
//   y p r b g k   RowClear piece of that colour
//   1 2 3 4 5 6   ColumnClear piece: Yellow, Purple, Red, Blue, Green, Pink
//   *             Rainbow
//   o             Bubble
//   s  S          Stone, Stone2
//   w  W          WoodBox, WoodBox2
//   #             Stump
//   _             AbsolutelyEmpty (a hole in the board; a space reads the same)
//   .             Empty
//   ?             no entry: the cell is left to the board (a normal board puts
//                 an Empty piece there; on a tutorial board it stays unset)
//
// When printing, '?' marks an unset cell and '!' a piece the legend cannot
// show (a Normal piece of colour Any, a kind without a letter).

struct BoardTextCell {
  bool known = false;  // false: an unknown character
  bool hasEntry = false;
  PieceType type = PieceType::Empty;
  ColorType color = ColorType::Yellow;
};

// What one character stands for.
BoardTextCell BoardTextChar(char c);
// The character for a piece of that kind and colour.
char BoardTextCharFor(PieceType type, ColorType color);

// Width (the longest row) and height of a board text.
void BoardTextSize(const std::string& text, int* width, int* height);

// The entries a board text gives, rows top to bottom, left to right. Unknown
// characters give no entry and one problem line each.
std::vector<GameGrid::PiecePosition> ParseBoardText(const std::string& text,
                                                    std::vector<std::string>* problems = nullptr);

// The board as text: kind and colour of every cell, one line per row, each
// line ended by '\n'.
std::string BoardToText(const GameGrid& grid);

}  // namespace Match3
