// The bots' move search, sixteen cells at a time: the board laid out in bytes
// (board/search_lanes.h), each cell's two swaps (with its right neighbour and
// with the one below) tested as byte vectors, and the pieces each accepted
// swap clears counted from the runs beside its two cells in the same lanes;
// swaps with a rainbow, a piece without a colour or a long run beside them
// are counted cell by cell.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "board/search_lanes.h"
#include "tools/simulate/move_finder.h"

namespace simulate {

namespace {

using Match3::LaneBits;
using Match3::Lanes;
using Match3::LoadLanes;

constexpr signed char kNoColour = -1;  // margins, holes, obstacles: lines never run through them
constexpr int kTop = 3;                // a piece arriving from below counts up to three rows up
constexpr int kMaxBytes = 2048;        // room for a 40x40 board and its margins
constexpr int kMaxPlane = kMaxBytes + 64;  // a plane with its reach past the margins
constexpr int kMarkWords = kMaxBytes / 64;
constexpr int kMaxBlocks = kMaxBytes / Match3::kLane;

// What a cell allows, kept inverted so that a margin's -1 allows nothing.
constexpr signed char kMovable = 1, kRainbow = 2, kClearable = 4;

// The board's colours and what each cell allows, each in a plane of one
// buffer that starts as margins.
struct LaidOutBoard {
  Match3::LaneLayout layout;
  int plane = 0;
  alignas(Match3::kLane) signed char bytes[2 * kMaxPlane];

  signed char* Colour() { return bytes; }
  const signed char* Colour() const { return bytes; }
  signed char* Flags() { return bytes + plane; }
  const signed char* Flags() const { return bytes + plane; }
  bool Has(int i, signed char flag) const { return (Flags()[i] & flag) == 0; }
};

// False when the board does not fit the layout; it is then searched cell by cell.
bool LayOut(const BoardView& b, LaidOutBoard& g) {
  g.layout = {b.width, b.height, kTop};
  const int bytes = g.layout.Bytes();
  if (bytes > kMaxBytes) return false;
  // A block's runs below the board's last row may read a row past its margin.
  g.plane = (bytes + g.layout.Stride() + Match3::kLane - 1) / Match3::kLane * Match3::kLane;
  if (g.plane > kMaxPlane) return false;
  std::memset(g.bytes, kNoColour, static_cast<size_t>(2 * g.plane));
  signed char* colour = g.Colour();
  signed char* flags = g.Flags();
  bool fits = true;
  for (int y = 0; y < b.height; ++y) {
    const CellView* row = &b.cells[static_cast<size_t>(y * b.width)];
    for (int x = 0, i = g.layout.Index(0, y); x < b.width; ++x, ++i) {
      const CellView& c = row[x];
      // A colour must fit a byte and never read as kNoColour.
      const int colored = c.colored, color = c.color;
      fits &= !colored | (static_cast<unsigned>(color) <= 126u);
      colour[i] = static_cast<signed char>(color | (colored - 1));
      flags[i] = static_cast<signed char>(
          ~(int{c.movable} * kMovable | int{c.rainbow} * kRainbow | int{c.clearable} * kClearable));
    }
  }
  return fits;
}

Lanes Both(Lanes colour, Lanes a, Lanes b) { return (colour == a) & (colour == b); }

// A block's swaps: bit i of `right` when the cell `block + i` swaps with its
// right neighbour, of `below` when it swaps with the one below; for the
// swaps whose count the lanes settle (`countedRight`, `countedBelow`), the
// pieces their lines clear.
struct BlockSwaps {
  std::uint32_t right, below, countedRight, countedBelow;
  signed char clearedRight[Match3::kLane], clearedBelow[Match3::kLane];
};

// Cells of `colour` from offset q + step on, up to three, and where all three
// matched (the run may go on: such a swap is counted cell by cell).
struct Run {
  Lanes length, full;
};

// Pieces the lines through one cell take off, lane by lane: a row and a
// column of three or more, the cell itself counted once.
Lanes LinesOfLanes(Lanes across, Lanes along) {
  const Lanes three = Lanes{} + static_cast<signed char>(3);
  const Lanes row = across >= three, column = along >= three;
  return (row & across) + (column & along) + (row & column);  // a lane's true is -1
}

BlockSwaps SwapsOf(const LaidOutBoard& g, int block) {
  const int s = g.layout.Stride();
  const signed char* c = g.Colour() + block;
  const auto at = [c](int offset) { return LoadLanes(c + offset); };
  // A piece of `colour` arriving at offset q lines up three along the row or
  // the column through q: two beside it on one side, or one on each side.
  const auto row = [&](Lanes colour, int q) {
    return Both(colour, at(q - 1), at(q - 2)) | Both(colour, at(q - 1), at(q + 1)) |
           Both(colour, at(q + 1), at(q + 2));
  };
  const auto column = [&](Lanes colour, int q) {
    return Both(colour, at(q - s), at(q - 2 * s)) | Both(colour, at(q - s), at(q + s)) |
           Both(colour, at(q + s), at(q + 2 * s));
  };
  const auto run = [&](Lanes colour, int q, int step) {
    Lanes match = colour == at(q + step);
    Lanes n = match;
    match &= colour == at(q + 2 * step);
    n += match;
    match &= colour == at(q + 3 * step);
    n += match;
    return Run{Lanes{} - n, match};
  };
  const Lanes none = Lanes{} + kNoColour, one = Lanes{} + static_cast<signed char>(1);
  const Lanes here = at(0), east = at(1), south = at(s);
  // The cell a piece leaves gets its partner, of another colour, so the
  // piece's new line never runs back through it.
  const Lanes eastward = Both(here, at(2), at(3)) | column(here, 1);
  const Lanes westward = Both(east, at(-1), at(-2)) | column(east, 0);
  const Lanes downward = row(here, s) | Both(here, at(2 * s), at(3 * s));
  const Lanes upward = row(south, 0) | Both(south, at(-s), at(-2 * s));

  const Lanes zero{};
  const auto flag = [&g, block, zero](int offset, signed char f) {
    return (LoadLanes(g.Flags() + block + offset) & f) == zero;
  };
  const Lanes movable = flag(0, kMovable), rainbow = flag(0, kRainbow);
  const Lanes rainbowEast = flag(1, kRainbow), rainbowSouth = flag(s, kRainbow);
  const Lanes lineHere = here != none;
  // A rainbow takes any movable neighbour; two pieces of one colour change nothing.
  const Lanes withEast = movable & flag(1, kMovable) &
                         (rainbow | rainbowEast |
                          ((here != east) & ((lineHere & eastward) | ((east != none) & westward))));
  const Lanes withSouth =
      movable & flag(s, kMovable) &
      (rainbow | rainbowSouth |
       ((here != south) & ((lineHere & downward) | ((south != none) & upward))));

  // What the lines of two coloured pieces without a rainbow clear, from the
  // runs beside each piece's new cell (the cell it leaves holds the other).
  const Run toEast = run(here, 1, 1), eastUp = run(here, 1, -s), eastDown = run(here, 1, s);
  const Run toWest = run(east, 0, -1), westUp = run(east, 0, -s), westDown = run(east, 0, s);
  const Run southLeft = run(here, s, -1), southRight = run(here, s, 1), toSouth = run(here, s, s);
  const Run northLeft = run(south, 0, -1), northRight = run(south, 0, 1),
            toNorth = run(south, 0, -s);
  const Lanes plain = lineHere & ~rainbow;
  const Lanes countedEast =
      plain & (east != none) & ~rainbowEast &
      ~(toEast.full | eastUp.full | eastDown.full | toWest.full | westUp.full | westDown.full);
  const Lanes countedSouth = plain & (south != none) & ~rainbowSouth &
                             ~(southLeft.full | southRight.full | toSouth.full | northLeft.full |
                               northRight.full | toNorth.full);
  const Lanes clearedEast =
      LinesOfLanes(one + toEast.length, one + eastUp.length + eastDown.length) +
      LinesOfLanes(one + toWest.length, one + westUp.length + westDown.length);
  const Lanes clearedSouth =
      LinesOfLanes(one + southLeft.length + southRight.length, one + toSouth.length) +
      LinesOfLanes(one + northLeft.length + northRight.length, one + toNorth.length);

  BlockSwaps out;  // every field is set here
  out.right = LaneBits(withEast);
  out.below = LaneBits(withSouth);
  out.countedRight = LaneBits(countedEast);
  out.countedBelow = LaneBits(countedSouth);
  std::memcpy(out.clearedRight, &clearedEast, sizeof out.clearedRight);
  std::memcpy(out.clearedBelow, &clearedSouth, sizeof out.clearedBelow);
  return out;
}

// Cells of `colour` in a row from byte i along `step`, i itself left out.
int Stretch(const signed char* colour, int i, int step, signed char k) {
  int n = 0;
  for (i += step; colour[i] == k; i += step) ++n;
  return n;
}

// Cells that a swap clears, as bits by byte, for the swaps the lanes leave:
// rainbows, pieces without a colour, long runs.
class ClearMarks {
public:
  explicit ClearMarks(const LaidOutBoard& g) : g_(g), words_((g.layout.Bytes() + 63) / 64) {
    std::memset(bits_, 0, sizeof(std::uint64_t) * static_cast<size_t>(words_));
  }

  int Count() const {
    int n = 0;
    for (int w = 0; w < words_; ++w) n += Match3::CountBits(bits_[w]);
    return n;
  }

  void Mark(int i) { bits_[i >> 6] |= std::uint64_t{1} << (i & 63); }

  // The run of the cell's colour through byte i along `step`, when it is three or more.
  void MarkRun(int i, int step) {
    const signed char colour = g_.Colour()[i];
    const int lo = Stretch(g_.Colour(), i, -step, colour),
              hi = Stretch(g_.Colour(), i, step, colour);
    if (lo + hi + 1 < 3) return;
    for (int k = -lo; k <= hi; ++k) Mark(i + k * step);
  }

  // The rainbow at byte `self` fired on the piece at `partner`: every clearable
  // piece of the partner's colour (all of them for another rainbow), itself
  // included. A partner without a colour gives it nothing to clear.
  void Reach(int self, int partner) {
    const signed char colour = g_.Colour()[partner];
    if (colour == kNoColour || !g_.Has(self, kClearable)) return;
    Mark(self);
    const Lanes wanted = Lanes{} + colour;
    const signed char all = g_.Has(partner, kRainbow) ? -1 : 0;
    const Lanes everyPiece = Lanes{} + all;
    const int first = g_.layout.FirstRow(), end = first + g_.layout.RowCells();
    for (int block = first; block < end; block += Match3::kLane) {
      const Lanes clears = (LoadLanes(g_.Flags() + block) & kClearable) == Lanes{};
      const Lanes hit = clears & (everyPiece | (LoadLanes(g_.Colour() + block) == wanted));
      const std::uint64_t lanes = LaneBits(hit);
      const int off = block & 63;
      bits_[block >> 6] |= lanes << off;
      if (off > 64 - Match3::kLane) bits_[(block >> 6) + 1] |= lanes >> (64 - off);
    }
  }

private:
  const LaidOutBoard& g_;
  int words_;
  std::uint64_t bits_[kMarkWords];
};

// The pieces the swap of bytes a and b (a first) takes off with its own lines
// and rainbows, the cells marked one by one: for the swaps the lanes leave.
int Cleared(LaidOutBoard& g, int a, int b) {
  ClearMarks marks(g);
  signed char* colour = g.Colour();
  const int s = g.layout.Stride();
  std::swap(colour[a], colour[b]);
  for (int i : {a, b})
    if (colour[i] != kNoColour) {
      marks.MarkRun(i, 1);
      marks.MarkRun(i, s);
    }
  std::swap(colour[a], colour[b]);
  // The rainbows fire from their new cells; what they reach depends only on
  // colours, so the board before the exchange serves.
  if (g.Has(a, kRainbow)) marks.Reach(a, b);
  if (g.Has(b, kRainbow)) marks.Reach(b, a);
  return marks.Count();
}

}  // namespace

std::vector<Move> FindMoves(const BoardView& board) {
  CheckBoardCells(board, "FindMoves");
  if (board.width == 0 || board.height == 0) return {};
  LaidOutBoard g;
  if (!LayOut(board, g)) return FindMovesCellByCell(board);
  const int s = g.layout.Stride();
  const int first = g.layout.FirstRow(), end = first + g.layout.RowCells();
  // The swaps first, so the list is made once at its size.
  BlockSwaps swaps[kMaxBlocks];
  int blocks = 0, count = 0;
  for (int block = first; block < end; block += Match3::kLane, ++blocks) {
    swaps[blocks] = SwapsOf(g, block);
    count += Match3::CountBits(swaps[blocks].right) + Match3::CountBits(swaps[blocks].below);
  }
  std::vector<Move> moves;
  moves.reserve(static_cast<size_t>(count));
  for (int k = 0; k < blocks; ++k) {
    // The block's first cell on the board; margins are never movable, so
    // every bit is a cell of the board.
    const BlockSwaps& w = swaps[k];
    const int block = first + k * Match3::kLane;
    const int x0 = block % s, y0 = block / s - kTop;
    for (std::uint32_t any = w.right | w.below; any != 0; any &= any - 1) {
      const int lane = __builtin_ctz(any);
      const int i = block + lane;
      int x = x0 + lane, y = y0;
      for (; x >= s; x -= s) ++y;
      if (w.right >> lane & 1)
        moves.push_back({x, y, x + 1, y,
                         w.countedRight >> lane & 1 ? w.clearedRight[lane] : Cleared(g, i, i + 1)});
      if (w.below >> lane & 1)
        moves.push_back({x, y, x, y + 1,
                         w.countedBelow >> lane & 1 ? w.clearedBelow[lane] : Cleared(g, i, i + s)});
    }
  }
  return moves;
}

}  // namespace simulate
