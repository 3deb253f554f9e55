#include "platform/sdl/partial_repaint.h"

#include <algorithm>
#include <cmath>

namespace sdl {

namespace {

// Beyond this share of the screen, one whole painting is cheaper than many areas.
constexpr double kWholeShare = 0.6;
// Areas this close are painted as one.
constexpr int kJoinGap = 8;
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

long long Area(const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; }

bool Near(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x - kJoinGap < b.x + b.w && b.x - kJoinGap < a.x + a.w && a.y - kJoinGap < b.y + b.h &&
         b.y - kJoinGap < a.y + a.h;
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect u;
  SDL_UnionRect(&a, &b, &u);
  return u;
}

bool Inside(const SDL_Rect& inner, const SDL_Rect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

// Joins areas that touch or nearly do until none do.
void JoinAreas(std::vector<SDL_Rect>* areas) {
  bool joined = true;
  while (joined) {
    joined = false;
    for (size_t i = 0; i < areas->size() && !joined; ++i)
      for (size_t j = i + 1; j < areas->size(); ++j) {
        if (!Near((*areas)[i], (*areas)[j])) continue;
        (*areas)[i] = Union((*areas)[i], (*areas)[j]);
        areas->erase(areas->begin() + static_cast<long>(j));
        joined = true;
        break;
      }
  }
}

// Stretched copies are never cut by an area's edge (a cut one may pick its
// source pixels a little differently); turned ones neither, since a turn costs
// the same however little of it shows, and each is then made once a frame.
bool WholeOnly(const DrawCommand& c) {
  return c.stretched || c.angle != 0 || c.flip != SDL_FLIP_NONE;
}

// An opaque copy, unturned and unstretched on whole pixels, replaces every
// pixel of its rectangle: what was painted there before does not show.
bool Hides(const DrawCommand& c, const SDL_Rect& area) {
  if (c.blend || WholeOnly(c)) return false;
  const SDL_FRect& d = c.dst;
  return d.x == std::floor(d.x) && d.y == std::floor(d.y) && d.x <= static_cast<float>(area.x) &&
         d.y <= static_cast<float>(area.y) && d.x + d.w >= static_cast<float>(area.x + area.w) &&
         d.y + d.h >= static_cast<float>(area.y + area.h);
}

}  // namespace

SDL_Rect BoxOf(const DrawCommand& c) {
  float x0 = c.dst.x, y0 = c.dst.y, x1 = c.dst.x + c.dst.w, y1 = c.dst.y + c.dst.h;
  if (c.angle != 0) {
    const float px = c.ownPivot ? c.dst.x + c.pivot.x : c.dst.x + c.dst.w / 2;
    const float py = c.ownPivot ? c.dst.y + c.pivot.y : c.dst.y + c.dst.h / 2;
    const float r = c.angle * kDegToRad, cs = std::cos(r), sn = std::sin(r);
    const float xs[] = {x0, x1, x1, x0}, ys[] = {y0, y0, y1, y1};
    x0 = y0 = 1e9f;
    x1 = y1 = -1e9f;
    for (int i = 0; i < 4; ++i) {
      const float dx = xs[i] - px, dy = ys[i] - py;
      const float x = px + dx * cs - dy * sn, y = py + dx * sn + dy * cs;
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y);
    }
  }
  const int left = static_cast<int>(std::floor(x0)) - 1, top = static_cast<int>(std::floor(y0)) - 1;
  return {left, top, static_cast<int>(std::ceil(x1)) + 1 - left,
          static_cast<int>(std::ceil(y1)) + 1 - top};
}

// This frame's commands are matched in order with the last frame's equal
// ones; the boxes of every command left unmatched, on either side, changed.
void PartialRepaint::FindChanges(std::span<const DrawCommand> commands) {
  changed_.clear();
  // The lists are kept, emptied, so a frame makes no new blocks for them;
  // those of textures long gone are let go now and then.
  if (previousByTexture_.size() > 4 * previous_.size() + 64) previousByTexture_.clear();
  for (auto& [id, at] : previousByTexture_) at.clear();
  for (size_t i = 0; i < previous_.size(); ++i)
    previousByTexture_[previous_[i].textureId].push_back(i);
  std::vector<bool>& matched = matched_;
  matched.assign(previous_.size(), false);
  size_t after = 0;  // matches keep their order: only past the last one
  kept_ = 0;
  for (size_t i = 0; i < commands.size(); ++i) {
    bool found = false;
    auto it = previousByTexture_.find(commands[i].textureId);
    if (it != previousByTexture_.end()) {
      const std::vector<size_t>& at = it->second;
      for (auto j = std::lower_bound(at.begin(), at.end(), after); j != at.end(); ++j) {
        if (!(previous_[*j] == commands[i])) continue;
        matched[*j] = true;
        after = *j + 1;
        found = true;
        break;
      }
    }
    if (found)
      ++kept_;
    else
      changed_.push_back(boxes_[i]);
  }
  for (size_t j = 0; j < previous_.size(); ++j)
    if (!matched[j]) changed_.push_back(previousBoxes_[j]);
}

void PartialRepaint::HoldWholeCopies(std::span<const DrawCommand> commands) {
  bool grew = true;
  while (grew) {
    grew = false;
    JoinAreas(&changed_);
    for (SDL_Rect& area : changed_)
      for (size_t i = 0; i < commands.size(); ++i) {
        if (!WholeOnly(commands[i])) continue;
        if (SDL_HasIntersection(&area, &boxes_[i]) && !Inside(boxes_[i], area)) {
          area = Union(area, boxes_[i]);
          grew = true;
        }
      }
  }
}

void PartialRepaint::Paint(std::span<const DrawCommand> commands, const SDL_Rect& area) {
  SDL_RenderSetClipRect(renderer_, &area);
  // What lies under the last copy that hides the whole area (the backdrop,
  // mostly) would be painted over: it is not painted.
  size_t from = commands.size();
  while (from > 0 && !Hides(commands[from - 1], area)) --from;
  if (from == 0) {
    SDL_SetRenderDrawColor(renderer_, background_.r, background_.g, background_.b, 255);
    SDL_RenderFillRect(renderer_, &area);
  } else {
    --from;
  }
  for (size_t i = from; i < commands.size(); ++i)
    if (SDL_HasIntersection(&area, &boxes_[i]) && !turned_.Draw(commands[i], area))
      Issue(renderer_, commands[i]);
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void PartialRepaint::Draw(std::span<const DrawCommand> commands, const SDL_Rect& screen,
                          SDL_Color background) {
  boxes_.clear();
  for (const DrawCommand& c : commands) boxes_.push_back(BoxOf(c));
  const bool sameOutput = painted_ && SDL_RectEquals(&screen, &screen_) &&
                          background.r == background_.r && background.g == background_.g &&
                          background.b == background_.b;
  screen_ = screen;
  background_ = background;
  painted_ = true;
  bool whole = !sameOutput;
  if (!whole) {
    FindChanges(commands);
    HoldWholeCopies(commands);
    long long area = 0;
    for (SDL_Rect& r : changed_) {
      SDL_IntersectRect(&r, &screen_, &r);
      area += Area(r);
    }
    whole = static_cast<double>(area) > kWholeShare * static_cast<double>(Area(screen_));
  }
  if (whole) {
    kept_ = 0;
    Paint(commands, screen_);
  } else {
    for (const SDL_Rect& r : changed_)
      if (r.w > 0 && r.h > 0) Paint(commands, r);
  }
  previous_.assign(commands.begin(), commands.end());
  previousBoxes_.swap(boxes_);
  turned_.EndFrame();
}

}  // namespace sdl
