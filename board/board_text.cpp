/*
 * Translates between single characters and board pieces in both directions. Reading turns a
 * letter's position in one of three strings into a colour, and printing indexes the same strings
 * by colour, so both directions share one table. BoardTextSize and ParseBoardText walk the text
 * separately but skip '\r' and break rows at the same characters, which keeps the size and the
 * coordinates in agreement.
 */
#include "board/board_text.h"

#include <cstring>

#include "board/color_piece.h"
#include "board/game_piece.h"

namespace Match3 {

namespace {
// A letter's position is the numeric value of its ColorType: 'R' at index 2 is read as value 2 and
// printed for value 2. Reordering a string or the enum changes what existing boards mean.
constexpr const char* kNormal = "YPRBGK";
constexpr const char* kRow = "yprbgk";
constexpr const char* kColumn = "123456";

bool IsRowBreak(char c) { return c == '\n' || c == '/'; }

BoardTextCell Entry(PieceType type, ColorType color = ColorType::Yellow) {
  return {true, true, type, color};
}

bool ColourOf(const char* letters, char c, ColorType* color) {
  const char* at = std::strchr(letters, c);
  // strchr also finds the terminating zero, so without the second test '\0' would pass as colour
  // 6.
  if (!at || c == '\0') return false;
  *color = static_cast<ColorType>(at - letters);
  return true;
}
}  // namespace

BoardTextCell BoardTextChar(char c) {
  ColorType color = ColorType::Yellow;
  if (ColourOf(kNormal, c, &color)) return Entry(PieceType::Normal, color);
  if (ColourOf(kRow, c, &color)) return Entry(PieceType::RowClear, color);
  if (ColourOf(kColumn, c, &color)) return Entry(PieceType::ColumnClear, color);
  switch (c) {
    case '*':
      return Entry(PieceType::Rainbow, ColorType::Any);
    case 'o':
      return Entry(PieceType::Bubble);
    case 's':
      return Entry(PieceType::Stone);
    case 'S':
      return Entry(PieceType::Stone2);
    case 'w':
      return Entry(PieceType::WoodBox);
    case 'W':
      return Entry(PieceType::WoodBox2);
    case '#':
      return Entry(PieceType::Stump);
    case '_':
    case ' ':
      return Entry(PieceType::AbsolutelyEmpty);
    case '.':
      return Entry(PieceType::Empty);
    case '?':
      // Known but without an entry, so the parser skips the cell and reports no problem.
      return {true, false, PieceType::Empty, ColorType::Yellow};
    default:
      return {};
  }
}

char BoardTextCharFor(PieceType type, ColorType color) {
  const int c = static_cast<int>(color);
  // A colour outside this range has no letter, and using it as an index would read outside the
  // strings.
  const bool real = c >= 0 && c <= static_cast<int>(ColorType::Pink);
  switch (type) {
    case PieceType::Empty:
      return '.';
    case PieceType::Normal:
      return real ? kNormal[c] : '!';
    case PieceType::RowClear:
      return real ? kRow[c] : '!';
    case PieceType::ColumnClear:
      return real ? kColumn[c] : '!';
    case PieceType::Rainbow:
      return '*';
    case PieceType::Bubble:
      return 'o';
    case PieceType::Stone:
      return 's';
    case PieceType::Stone2:
      return 'S';
    case PieceType::WoodBox:
      return 'w';
    case PieceType::WoodBox2:
      return 'W';
    case PieceType::Stump:
      return '#';
    case PieceType::AbsolutelyEmpty:
      return '_';
    default:
      return '!';
  }
}

void BoardTextSize(const std::string& text, int* width, int* height) {
  int w = 0, h = 0, run = 0;
  bool rowOpen = false;
  for (char c : text) {
    if (c == '\r') continue;
    if (IsRowBreak(c)) {
      ++h;
      if (run > w) w = run;
      run = 0;
      rowOpen = false;
      continue;
    }
    ++run;
    rowOpen = true;
  }
  // Counts a last row that has no break after it: "YP/RB" and "YP/RB/" both give width 2 and
  // height 2.
  if (rowOpen) {
    ++h;
    if (run > w) w = run;
  }
  *width = w;
  *height = h;
}

std::vector<GameGrid::PiecePosition> ParseBoardText(const std::string& text,
                                                    std::vector<std::string>* problems) {
  std::vector<GameGrid::PiecePosition> entries;
  int x = 0, y = 0;
  for (char c : text) {
    if (c == '\r') continue;
    if (IsRowBreak(c)) {
      ++y;
      x = 0;
      continue;
    }
    const BoardTextCell cell = BoardTextChar(c);
    if (!cell.known && problems)
      problems->push_back("Board text: unknown character '" + std::string(1, c) + "' at " +
                          std::to_string(x) + "," + std::to_string(y));
    if (cell.hasEntry) entries.push_back({cell.type, cell.color, x, y});
    // Cells without an entry still take up a column, so in "Y?R" the R lands at x = 2.
    ++x;
  }
  return entries;
}

std::string BoardToText(const GameGrid& grid) {
  std::string text;
  text.reserve(static_cast<size_t>((grid.xDim + 1) * (grid.yDim > 0 ? grid.yDim : 0)));
  for (int y = 0; y < grid.yDim; ++y) {
    for (int x = 0; x < grid.xDim; ++x) {
      const GamePiece* p = grid.PieceAt(x, y);
      if (!p) {
        text += '?';
        continue;
      }
      const ColorPiece* color = p->ColorComponent();
      // A piece without a colour component is passed as Yellow, which matters only for the kinds
      // printed by colour.
      text += BoardTextCharFor(p->Type(), color ? color->Color() : ColorType::Yellow);
    }
    text += '\n';
  }
  return text;
}

}  // namespace Match3
