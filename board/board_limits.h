#pragma once

namespace Match3 {

// The widest and tallest board a level may have, in cells. A phone shows a
// dozen columns at most; the bound keeps a mistyped size (1000, 100000)
// from building millions of pieces. The loader, and so validate, refuse a
// larger `xDim`, `yDim` or board text; a board made in code is cut to it.
inline constexpr int kMaxBoardSide = 40;

}  // namespace Match3
