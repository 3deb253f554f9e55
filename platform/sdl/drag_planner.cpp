/*
 * Reads a board back from the scene tree and chooses a swap on it. The touchable objects are
 * gathered with the pictures they show, their spacing gives a cell size, and their positions
 * become integer cells. Neighbouring pairs are then tried for a line of three, and the pair picked
 * is turned into screen points through the active camera.
 */
#include "platform/sdl/drag_planner.h"

#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace sdl {

namespace {

struct Piece {
  engine::Vec3 position;
  const engine::ImageAsset* look = nullptr;  // null: not a coloured piece
};

// A shown child named "piece" that has a sprite wins over the object's own sprite. Looks are later
// compared by asset address, so equal pictures must share one asset.
const engine::ImageAsset* LookOf(const engine::SceneObject& o) {
  if (const engine::SceneObject* inner = o.FindChild("piece"))
    if (auto* s = inner->GetBehaviour<engine::Sprite>(); s && inner->IsShown())
      return s->image.asset;
  auto* s = o.GetBehaviour<engine::Sprite>();
  return s ? s->image.asset : nullptr;
}

void CollectPieces(const engine::SceneObject& o, std::vector<Piece>* out) {
  if (!o.IsShown()) return;
  if (o.GetBehaviour<engine::TouchArea>()) out->push_back({o.Position(), LookOf(o)});
  for (const engine::SceneObject* c : o.Children()) CollectPieces(*c, out);
}

using Cell = std::pair<int, int>;

// A look at `at` would stand in a line of three with the cells around it,
// `ignore` being the cell it comes from.
bool MakesLine(const std::map<Cell, const engine::ImageAsset*>& grid, Cell at, Cell ignore,
               const engine::ImageAsset* look) {
  // The moving piece is still in the grid at its old cell and must not count towards its own line.
  // With one look at columns 0, 1 and 3, moving 3 to 2 skips column 3, finds 1 and 0, and makes a
  // run of 3.
  auto same = [&](int x, int y) {
    const Cell c{x, y};
    if (c == ignore) return false;
    auto it = grid.find(c);
    return it != grid.end() && it->second == look;
  };
  for (auto [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
    int run = 1;
    for (int k = 1; same(at.first + dx * k, at.second + dy * k); ++k) ++run;
    for (int k = 1; same(at.first - dx * k, at.second - dy * k); ++k) ++run;
    if (run >= 3) return true;
  }
  return false;
}

}  // namespace

bool PlanDrag(const engine::Engine& engine, engine::Random& rng, Drag* drag) {
  const engine::SceneObject* board = engine.Find("GameGrid");
  const engine::Camera* camera = engine.ActiveCamera();
  if (!board || !camera) return false;
  std::vector<Piece> pieces;
  CollectPieces(*board, &pieces);
  // The cell size: the shortest step between two pieces of one row.
  float cell = 0;
  for (size_t i = 0; i < pieces.size(); ++i)
    for (size_t j = i + 1; j < pieces.size(); ++j) {
      const float dx = std::fabs(pieces[i].position.x - pieces[j].position.x);
      // The 0.01 margins absorb rounding in the positions and keep two pieces on one spot from
      // giving a cell size near zero, by which the offsets are divided below.
      if (std::fabs(pieces[i].position.y - pieces[j].position.y) < 0.01f && dx > 0.01f &&
          (cell == 0 || dx < cell))
        cell = dx;
    }
  if (cell == 0) return false;
  std::map<Cell, const engine::ImageAsset*> grid;
  std::map<Cell, engine::Vec3> where;
  const engine::Vec3 origin = pieces.front().position;
  for (const Piece& p : pieces) {
    // Rounding forgives small offsets: with a cell of 1.2, a piece 2.39 to the right of the first
    // lands in column 2. Cells may be negative, as the first piece is the origin.
    const Cell c{static_cast<int>(std::lround((p.position.x - origin.x) / cell)),
                 static_cast<int>(std::lround((p.position.y - origin.y) / cell))};
    grid[c] = p.look;
    where[c] = p.position;
  }
  std::vector<std::pair<Cell, Cell>> good, any;
  for (const auto& [a, lookA] : grid) {
    // Looking in only two directions meets each neighbouring pair once, so no swap is twice as
    // likely to be drawn.
    for (const Cell& b : {Cell{a.first + 1, a.second}, Cell{a.first, a.second + 1}}) {
      auto it = grid.find(b);
      if (it == grid.end()) continue;
      const engine::ImageAsset* lookB = it->second;
      any.push_back({a, b});
      if (lookA && lookB && lookA != lookB &&
          (MakesLine(grid, b, a, lookA) || MakesLine(grid, a, b, lookB)))
        good.push_back({a, b});
    }
  }
  const auto& pool = good.empty() ? any : good;
  if (pool.empty()) return false;
  const auto& [a, b] = pool[static_cast<size_t>(rng.Range(0, static_cast<int>(pool.size())))];
  drag->from = camera->WorldToScreen(where[a]);
  drag->to = camera->WorldToScreen(where[b]);
  return true;
}

}  // namespace sdl
