#include "tools/simulate/bot.h"

#include <algorithm>
#include <utility>

#include "board/piece_types.h"

namespace simulate {

namespace {

// The board's numbering of the kinds the goal-aware bot looks at.
constexpr int kBubble = 2, kRowClear = 3, kColumnClear = 4, kStone = 9, kStone2 = 10, kWoodBox = 11,
              kWoodBox2 = 12;

bool SameColor(const CellView& c, int color) { return c.colored && c.color == color; }

bool Inside(const BoardView& b, int x, int y) {
  return x >= 0 && y >= 0 && x < b.width && y < b.height;
}

// Cells of `color` in a row from (x, y) along (dx, dy), (x, y) left out.
int Stretch(const BoardView& b, int x, int y, int dx, int dy, int color) {
  int n = 0;
  for (x += dx, y += dy; Inside(b, x, y) && SameColor(b.At(x, y), color); x += dx, y += dy) ++n;
  return n;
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
  EffectCounter(const BoardView& board, const Goal& goal)
      : b_(board), goal_(goal), mark_(board.cells.size(), 0) {}

  // Counts one swap; the counter can count the next one on the same board.
  MoveEffect Count(const Move& m) {
    std::fill(mark_.begin(), mark_.end(), 0);
    pending_.clear();
    effect_ = MoveEffect{};
    const CellView& a = b_.At(m.ax, m.ay);
    const CellView& c = b_.At(m.bx, m.by);
    // The lines the exchange makes, seen on the board after it.
    std::swap(b_.At(m.ax, m.ay), b_.At(m.bx, m.by));
    for (const auto& [x, y] : {std::pair{m.ax, m.ay}, std::pair{m.bx, m.by}}) LinesThrough(x, y);
    std::swap(b_.At(m.ax, m.ay), b_.At(m.bx, m.by));
    // Rainbows fire from their new cells on the partner's colour.
    if (a.rainbow) Rainbow(c);
    if (c.rainbow) Rainbow(a);
    // Row and column pieces caught in what clears fire in turn.
    for (size_t i = 0; i < pending_.size(); ++i) Fire(pending_[i]);
    for (size_t i = 0; i < mark_.size(); ++i)
      if (mark_[i]) HitNeighbours(static_cast<int>(i) % b_.width, static_cast<int>(i) / b_.width);
    return effect_;
  }

private:
  size_t Index(int x, int y) const { return static_cast<size_t>(y * b_.width + x); }

  void Mark(int x, int y) {
    const size_t i = Index(x, y);
    const CellView& cell = b_.cells[i];
    if (mark_[i] || !cell.clearable) return;
    if (!cell.colored && !cell.rainbow) {
      // An obstacle that clears outright (a bubble under a row piece).
      if (IsGoalObstacle(goal_, cell.kind) && cell.kind == kBubble) {
        mark_[i] = 2;
        ++effect_.obstacleHits;
      }
      return;
    }
    mark_[i] = 1;
    ++effect_.cleared;
    if (cell.kind == kRowClear || cell.kind == kColumnClear) {
      ++effect_.specialsUsed;
      pending_.push_back(i);
    }
  }

  void LinesThrough(int x, int y) {
    const CellView& cell = b_.At(x, y);
    if (!cell.colored || cell.rainbow) return;
    const int left = Stretch(b_, x, y, -1, 0, cell.color),
              right = Stretch(b_, x, y, 1, 0, cell.color);
    const int up = Stretch(b_, x, y, 0, -1, cell.color), down = Stretch(b_, x, y, 0, 1, cell.color);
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
    for (int y = 0; y < b_.height; ++y)
      for (int x = 0; x < b_.width; ++x) {
        const CellView& cell = b_.At(x, y);
        if (cell.rainbow || partner.rainbow || SameColor(cell, partner.color)) Mark(x, y);
      }
  }

  void Fire(size_t i) {
    const int x = static_cast<int>(i) % b_.width, y = static_cast<int>(i) / b_.width;
    if (b_.cells[i].kind == kRowClear)
      for (int cx = 0; cx < b_.width; ++cx) Mark(cx, y);
    else
      for (int cy = 0; cy < b_.height; ++cy) Mark(x, cy);
  }

  void HitNeighbours(int x, int y) {
    const int dirs[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& d : dirs) {
      const int nx = x + d[0], ny = y + d[1];
      if (!Inside(b_, nx, ny) || mark_[Index(nx, ny)]) continue;
      const int kind = b_.At(nx, ny).kind;
      if (IsGoalObstacle(goal_, kind) && TakesHit(kind, d[1] != 0)) ++effect_.obstacleHits;
    }
  }

  BoardView b_;  // exchanged in place and back
  const Goal& goal_;
  std::vector<char> mark_;  // 1 cleared, 2 an obstacle cleared outright
  std::vector<size_t> pending_;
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
  return EffectCounter(board, goal).Count(move);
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
  EffectCounter counter(board, goal);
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
  return settings_.kind == BotKind::Greedy ? GreedyPick(moves) : BestGoalMove(moves, board, goal);
}

double Bot::ThinkSeconds(bool timerLevel) {
  const double pace = PaceOf(settings_, timerLevel);
  if (pace <= 0) return 0;
  // Some moves are seen at once, some take a while.
  return pace * rng_.Range(0.5f, 1.5f);
}

}  // namespace simulate
