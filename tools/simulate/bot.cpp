#include "tools/simulate/bot.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "board/piece_types.h"
#include "tools/simulate/lookahead_bot.h"

namespace simulate {

namespace {

// The board's numbering of the kinds the goal-aware bot looks at.
constexpr int kBubble = 2, kRowClear = 3, kColumnClear = 4, kStone = 9, kStone2 = 10, kWoodBox = 11,
              kWoodBox2 = 12;

bool Inside(const BoardView& b, int x, int y) {
  return x >= 0 && y >= 0 && x < b.width && y < b.height;
}

bool IsGoalObstacle(const Goal& goal, int kind) {
  return std::find(goal.obstacleKinds.begin(), goal.obstacleKinds.end(), kind) !=
         goal.obstacleKinds.end();
}

// Whether a clear at a neighbour hits an obstacle of this kind; a WoodBox2
// reacts only to clears in its own row.
bool TakesHit(int kind, bool fromAboveOrBelow) {
  if (kind == kWoodBox2) return !fromAboveOrBelow;
  return kind == kBubble || kind == kStone || kind == kStone2 || kind == kWoodBox;
}

class EffectCounter {
public:
  // Takes a board to count swaps on. The counter keeps its storage from board
  // to board: a thread's bot weighs every choice in the same few blocks.
  void Start(const BoardView& board, const Goal& goal) {
    b_.width = board.width;
    b_.height = board.height;
    b_.cells.assign(board.cells.begin(), board.cells.end());
    goal_ = &goal;
    stride_ = board.width + 2;
    mark_.assign(board.cells.size(), 0);
    marked_.clear();
    marked_.reserve(board.cells.size());
    goalKinds_ = 0;
    binned_ = false;
    rainbows_.clear();
    byColor_.clear();
    std::fill(std::begin(binStart_), std::end(binStart_), 0);
    for (int kind : goal.obstacleKinds)
      if (kind >= 0 && kind < 64) goalKinds_ |= std::uint64_t{1} << kind;
    // The colours with a border of no colour round them: a run stops at the
    // border as at any cell of another colour, without asking where the edge is.
    tone_.assign(static_cast<size_t>(stride_ * (board.height + 2)), kNoTone);
    for (int y = 0; y < board.height; ++y)
      for (int x = 0; x < board.width; ++x)
        tone_[static_cast<size_t>(Padded(x, y))] = ToneOf(board.At(x, y));
    // Most cells have no goal obstacle beside them: their clears hit nothing.
    besideGoal_.assign(board.cells.size(), 0);
    if (!goal.obstacleKinds.empty())
      for (int y = 0; y < board.height; ++y)
        for (int x = 0; x < board.width; ++x)
          if (IsGoal(board.At(x, y).kind)) {
            if (x > 0) besideGoal_[Index(x - 1, y)] = 1;
            if (x + 1 < board.width) besideGoal_[Index(x + 1, y)] = 1;
            if (y > 0) besideGoal_[Index(x, y - 1)] = 1;
            if (y + 1 < board.height) besideGoal_[Index(x, y + 1)] = 1;
          }
  }

  // Counts one swap; the counter can count the next one on the same board.
  MoveEffect Count(const Move& m) {
    // Only the cells the last swap marked are unmarked: a swap marks a few of them.
    for (size_t i : marked_) mark_[i] = 0;
    marked_.clear();
    pending_.clear();
    effect_ = MoveEffect{};
    const CellView& a = b_.At(m.ax, m.ay);
    const CellView& c = b_.At(m.bx, m.by);
    // The lines the exchange makes, seen on the board after it.
    Exchange(m);
    LinesThrough(m.ax, m.ay);
    LinesThrough(m.bx, m.by);
    Exchange(m);
    // Rainbows fire from their new cells on the partner's colour.
    if (a.rainbow) Rainbow(c);
    if (c.rainbow) Rainbow(a);
    // Row and column pieces caught in what clears fire in turn.
    for (size_t i = 0; i < pending_.size(); ++i) Fire(pending_[i]);
    // Each marked cell's neighbours, counted once per marked cell beside them.
    const auto marked = [this](size_t n) { return mark_[n] != 0; };
    for (size_t i : marked_)
      if (besideGoal_[i])
        effect_.obstacleHits +=
            HitsBeside(static_cast<int>(i) % b_.width, static_cast<int>(i) / b_.width, marked);
    return effect_;
  }

private:
  // No colour a piece has: the tone of a cell without one and of the border.
  static constexpr int kNoTone = std::numeric_limits<int>::min();
  static int ToneOf(const CellView& c) { return c.colored ? c.color : kNoTone; }

  size_t Index(int x, int y) const { return static_cast<size_t>(y * b_.width + x); }
  int Padded(int x, int y) const { return (y + 1) * stride_ + x + 1; }

  void Exchange(const Move& m) {
    std::swap(b_.At(m.ax, m.ay), b_.At(m.bx, m.by));
    std::swap(tone_[static_cast<size_t>(Padded(m.ax, m.ay))],
              tone_[static_cast<size_t>(Padded(m.bx, m.by))]);
  }

  // Cells of `color` in a row from padded cell p, a step at a time, p left out.
  int Stretch(int p, int step, int color) const {
    int n = 0;
    for (p += step; tone_[static_cast<size_t>(p)] == color; p += step) ++n;
    return n;
  }

  void Mark(int x, int y) { Mark(Index(x, y)); }
  void Mark(size_t i) {
    const CellView& cell = b_.cells[i];
    if (mark_[i] || !cell.clearable) return;
    if (!cell.colored && !cell.rainbow) {
      // An obstacle that clears outright (a bubble under a row piece).
      if (cell.kind == kBubble && IsGoal(cell.kind)) {
        mark_[i] = 2;
        marked_.push_back(i);
        ++effect_.obstacleHits;
      }
      return;
    }
    mark_[i] = 1;
    marked_.push_back(i);
    ++effect_.cleared;
    if (cell.kind == kRowClear || cell.kind == kColumnClear) {
      ++effect_.specialsUsed;
      pending_.push_back(i);
    }
  }

  void LinesThrough(int x, int y) {
    const CellView& cell = b_.At(x, y);
    if (!cell.colored || cell.rainbow) return;
    const int p = Padded(x, y);
    const int left = Stretch(p, -1, cell.color), right = Stretch(p, 1, cell.color);
    const int up = Stretch(p, -stride_, cell.color), down = Stretch(p, stride_, cell.color);
    const int across = left + right + 1, along = up + down + 1;
    if (across >= 3)
      for (int i = -left; i <= right; ++i) Mark(x + i, y);
    if (along >= 3)
      for (int i = -up; i <= down; ++i) Mark(x, y + i);
    if (across >= 5 || along >= 5 || (across >= 3 && along >= 3))
      ++effect_.rainbowsMade;
    else if (across == 4 || along == 4)
      ++effect_.linePiecesMade;
  }

  void Rainbow(const CellView& partner) {
    if (!partner.colored) return;
    ++effect_.specialsUsed;
    if (partner.rainbow) {
      for (size_t i = 0; i < b_.cells.size(); ++i) Mark(i);
      return;
    }
    // A rainbow takes the other rainbows and the partner's colour: the cells
    // are put in bins by colour once a board, at its first rainbow.
    if (!binned_) BinByColor();
    for (size_t i : rainbows_) Mark(i);
    const int color = partner.color;
    if (color >= 0 && color < kColorBins) {
      for (size_t k = binStart_[color]; k < binStart_[color + 1]; ++k) Mark(byColor_[k]);
      return;
    }
    for (size_t i = 0; i < b_.cells.size(); ++i)
      if (b_.cells[i].colored && b_.cells[i].color == color) Mark(i);
  }

  void BinByColor() {
    binned_ = true;
    const auto bin = [this](size_t i) {
      const CellView& c = b_.cells[i];
      return c.colored && c.color >= 0 && c.color < kColorBins ? c.color : -1;
    };
    for (size_t i = 0; i < b_.cells.size(); ++i) {
      if (b_.cells[i].rainbow) rainbows_.push_back(i);
      if (bin(i) >= 0) ++binStart_[bin(i) + 1];
    }
    for (int c = 0; c < kColorBins; ++c) binStart_[c + 1] += binStart_[c];
    byColor_.resize(binStart_[kColorBins]);
    size_t next[kColorBins];
    std::copy(binStart_, binStart_ + kColorBins, next);
    for (size_t i = 0; i < b_.cells.size(); ++i)
      if (bin(i) >= 0) byColor_[next[bin(i)]++] = i;
  }

  void Fire(size_t i) {
    const int x = static_cast<int>(i) % b_.width, y = static_cast<int>(i) / b_.width;
    if (b_.cells[i].kind == kRowClear)
      for (int cx = 0; cx < b_.width; ++cx) Mark(cx, y);
    else
      for (int cy = 0; cy < b_.height; ++cy) Mark(x, cy);
  }

  // Hits a clear at (x, y) gives the goal's obstacles beside it, those the
  // swap clears itself left out.
  template <typename Skip>
  int HitsBeside(int x, int y, Skip skip) const {
    const int dirs[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    int hits = 0;
    for (const auto& d : dirs) {
      const int nx = x + d[0], ny = y + d[1];
      if (!Inside(b_, nx, ny) || skip(Index(nx, ny))) continue;
      const int kind = b_.At(nx, ny).kind;
      if (TakesHit(kind, d[1] != 0) && IsGoal(kind)) ++hits;
    }
    return hits;
  }

  // The goal's kinds are few small numbers: one bit each, the list for any other.
  bool IsGoal(int kind) const {
    if (kind >= 0 && kind < 64) return (goalKinds_ >> kind) & 1;
    return IsGoalObstacle(*goal_, kind);
  }

  BoardView b_;  // exchanged in place and back
  const Goal* goal_ = nullptr;
  int stride_ = 0;              // a padded row: the board's width and a border cell each side
  std::vector<int> tone_;       // the padded colours, exchanged with the board
  std::vector<char> mark_;      // 1 cleared, 2 an obstacle cleared outright
  std::vector<size_t> marked_;  // the cells marked, in the order they were
  std::uint64_t goalKinds_ = 0;
  std::vector<char> besideGoal_;  // whether a clear here could hit a goal obstacle
  std::vector<size_t> pending_;
  // The board's colours are a handful of small numbers; any other is looked for cell by cell.
  static constexpr int kColorBins = 16;
  bool binned_ = false;
  std::vector<size_t> rainbows_, byColor_;  // byColor_: the coloured cells, bin by bin
  size_t binStart_[kColorBins + 1] = {};
  MoveEffect effect_;
};

}  // namespace

double SkillOf(const BotSettings& bot) {
  if (bot.skill >= 0) return bot.skill;
  return bot.kind == BotKind::Goal ? kPersonSkill : 1.0;
}

double PaceOf(const BotSettings& bot, bool timerLevel) {
  if (bot.paceSeconds >= 0) return bot.paceSeconds;
  return timerLevel ? kPersonPaceSeconds : 0.0;
}

MoveEffect EffectOf(const BoardView& board, const Move& move, const Goal& goal) {
  EffectCounter counter;
  counter.Start(board, goal);
  return counter.Count(move);
}

namespace {

double ValueOf(const MoveEffect& e, const BoardView& board, const Move& move, const Goal& goal) {
  double value = e.cleared + 1.5 * e.specialsUsed + 4.0 * e.linePiecesMade + 9.0 * e.rainbowsMade;
  // An obstacle level is won by its obstacles alone; elsewhere they only stand in the way.
  value += (goal.obstacleKinds.empty() ? 0.0 : 6.0) * e.obstacleHits;
  // A little lower on the board is better: more falls, more cascades.
  const int lower = std::max(move.ay, move.by);
  if (board.height > 0) value += 0.5 * lower / board.height;
  return value;
}

}  // namespace

double GoalValue(const BoardView& board, const Move& move, const Goal& goal) {
  return ValueOf(EffectOf(board, move, goal), board, move, goal);
}

Bot::Bot(BotSettings settings, std::uint64_t seed)
    : settings_(settings), skill_(SkillOf(settings)), rng_(seed) {}

const Move& BestGoalMove(const std::vector<Move>& moves, const BoardView& board, const Goal& goal) {
  // One counter for the whole list: the board is copied once, not once a move.
  thread_local EffectCounter counter;
  counter.Start(board, goal);
  size_t best = 0;
  double bestValue = ValueOf(counter.Count(moves[0]), board, moves[0], goal);
  for (size_t i = 1; i < moves.size(); ++i) {
    const double v = ValueOf(counter.Count(moves[i]), board, moves[i], goal);
    if (v > bestValue) {
      best = i;
      bestValue = v;
    }
  }
  return moves[best];
}

const Move& Bot::Pick(const std::vector<Move>& moves, const BoardView& board, const Goal& goal) {
  const auto any = [&]() -> const Move& {
    return moves[static_cast<size_t>(rng_.Range(0, static_cast<int>(moves.size())))];
  };
  if (settings_.kind == BotKind::Random) return any();
  // A skill of 1 draws nothing, so a sure bot's plays depend on the board alone.
  if (skill_ < 1.0 && rng_.Range(0.0f, 1.0f) >= static_cast<float>(skill_)) return any();
  if (settings_.kind == BotKind::Lookahead) return BestLookaheadMove(moves, board, goal);
  return settings_.kind == BotKind::Greedy ? GreedyPick(moves) : BestGoalMove(moves, board, goal);
}

double Bot::ThinkSeconds(bool timerLevel) {
  const double pace = PaceOf(settings_, timerLevel);
  if (pace <= 0) return 0;
  // Some moves are seen at once, some take a while.
  return pace * rng_.Range(0.5f, 1.5f);
}

}  // namespace simulate
