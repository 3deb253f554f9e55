#include "tools/sim/layout_lint.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "tools/sim/scene_objects.h"

namespace sim {

namespace {

// Our reckoning of a text's width is good to a few per cent; a text is only
// said to leave its box or meet another by more than that.
constexpr float kSlackPixels = 2;
constexpr float kTextSlack = 0.04f;
// A picture over this share of the screen covers what lies beneath it.
constexpr float kCoverShare = 0.9f;
// A touch area over this share of the screen is a "tap anywhere", not a button.
constexpr float kTapAnywhereShare = 0.5f;

std::string Pixels(float v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.0f", std::floor(v * 10 + 0.5f) / 10);
  if (std::fabs(v - std::round(v)) >= 0.05f)
    std::snprintf(buffer, sizeof buffer, "%.1f", std::floor(v * 10 + 0.5f) / 10);
  return buffer;
}

float Overlap(float a0, float a1, float b0, float b1) {
  return std::max(0.0f, std::min(a1, b1) - std::max(a0, b0));
}

float SharedArea(const PixelRect& a, const PixelRect& b) {
  return Overlap(a.left, a.right, b.left, b.right) * Overlap(a.top, a.bottom, b.top, b.bottom);
}

PixelRect Shrunk(PixelRect r, float dx, float dy) {
  return {r.left + dx, r.top + dy, r.right - dx, r.bottom - dy};
}

bool Meet(const PixelRect& a, const PixelRect& b) {
  return Overlap(a.left, a.right, b.left, b.right) > 0 &&
         Overlap(a.top, a.bottom, b.top, b.bottom) > 0;
}

bool Inside(const PixelRect& inner, const PixelRect& outer, float slack) {
  return inner.left >= outer.left - slack && inner.right <= outer.right + slack &&
         inner.top >= outer.top - slack && inner.bottom <= outer.bottom + slack;
}

bool IsWithin(const engine::SceneObject* o, const engine::SceneObject* ancestor) {
  for (; o; o = o->Parent())
    if (o == ancestor) return true;
  return false;
}

struct Checker {
  Checker(const ShownFrame& f, const LayoutRules& r) : frame(f), rules(r) {}
  const ShownFrame& frame;
  const LayoutRules& rules;
  PixelRect screen{0, 0, frame.width, frame.height};
  std::vector<LayoutFinding> found;
  int coverOrder = INT_MIN;

  void Add(bool error, const std::string& path, const std::string& what) {
    found.push_back({error, path, what});
  }

  bool Seen(int sortOrder) const { return sortOrder >= coverOrder; }
  // A map's corner buttons pass over its levels as it scrolls: only what
  // moves together can be laid out badly together.
  bool MoveApart(bool oneHeld, bool otherHeld) const {
    return frame.scrollsVertically && oneHeld != otherHeld;
  }
  bool OnScreen(const PixelRect& r) const { return SharedArea(r, screen) > 0; }
  bool CutByEdge(const PixelRect& r) const {
    if (!OnScreen(r)) return false;
    if (frame.scrollsVertically) return r.left < screen.left - 1 || r.right > screen.right + 1;
    return !Inside(r, screen, 1);
  }

  void FindCover() {
    const float area = frame.width * frame.height;
    for (const ShownPicture& p : frame.pictures)
      if (SharedArea(p.rect, screen) >= kCoverShare * area)
        coverOrder = std::max(coverOrder, p.sortOrder);
  }

  void Targets() {
    const float area = frame.width * frame.height;
    for (const ShownTarget& t : frame.targets) {
      if (!Seen(t.sortOrder) || !OnScreen(t.rect)) continue;
      if (t.rect.Width() * t.rect.Height() > kTapAnywhereShare * area) continue;
      if (t.rect.Width() < rules.smallestTarget - 0.05f ||
          t.rect.Height() < rules.smallestTarget - 0.05f)
        Add(true, t.path,
            "touch area " + Pixels(t.rect.Width()) + " x " + Pixels(t.rect.Height()) +
                " px, under " + Pixels(rules.smallestTarget) + " x " +
                Pixels(rules.smallestTarget) + " px");
      if (CutByEdge(t.rect)) Add(true, t.path, "touch area cut by the screen's edge");
    }
  }

  // The picture a text is written on: the topmost one beneath it that holds
  // its middle (the smaller of two at one height).
  const ShownPicture* BoxOf(const ShownText& t) const {
    const float cx = (t.rect.left + t.rect.right) / 2, cy = (t.rect.top + t.rect.bottom) / 2;
    const ShownPicture* box = nullptr;
    const float screenArea = frame.width * frame.height;
    auto area = [](const ShownPicture& p) { return p.rect.Width() * p.rect.Height(); };
    for (const ShownPicture& p : frame.pictures) {
      if (!Seen(p.sortOrder) || p.sortOrder >= t.sortOrder) continue;
      if (cx < p.rect.left || cx > p.rect.right || cy < p.rect.top || cy > p.rect.bottom) continue;
      if (area(p) >= kCoverShare * screenArea) continue;
      if (!box || p.sortOrder > box->sortOrder ||
          (p.sortOrder == box->sortOrder && area(p) < area(*box)))
        box = &p;
    }
    return box;
  }

  void Texts() {
    std::vector<const ShownText*> seen;
    for (const ShownText& t : frame.texts)
      if (Seen(t.sortOrder) && OnScreen(t.rect)) seen.push_back(&t);
    for (const ShownText* t : seen) {
      const std::string quoted = QuotedText(t->text);
      if (t->pixelSize < rules.smallestText - 0.05f)
        Add(true, t->path,
            "text " + quoted + " " + Pixels(t->pixelSize) + " px high, under " +
                Pixels(rules.smallestText) + " px");
      const float slack = kSlackPixels + kTextSlack * t->rect.Width();
      const PixelRect body = Shrunk(t->rect, slack / 2, 0);
      if (CutByEdge(body)) Add(true, t->path, "text " + quoted + " cut by the screen's edge");
      if (const ShownPicture* box = BoxOf(*t); box && !Inside(t->rect, box->rect, slack))
        Add(true, t->path, "text " + quoted + " runs outside its box " + box->path);
    }
    // Lines have air above and below their letters: texts meet where their
    // letters do.
    auto letters = [](const ShownText& t) {
      const float slack = kSlackPixels + kTextSlack * t.rect.Width();
      return Shrunk(t.rect, slack / 2, 0.12f * t.pixelSize);
    };
    for (size_t i = 0; i < seen.size(); ++i)
      for (size_t j = i + 1; j < seen.size(); ++j)
        if (seen[i]->object != seen[j]->object &&
            !MoveApart(seen[i]->heldInView, seen[j]->heldInView) &&
            Meet(letters(*seen[i]), letters(*seen[j])))
          Add(true, seen[j]->path,
              "text " + QuotedText(seen[j]->text) + " lies over text " + QuotedText(seen[i]->text) +
                  " of " + seen[i]->path);
    // A picture drawn over part of a text (an icon over a number) hides what
    // it says; one over the whole of it is a card laid over it.
    for (const ShownText* t : seen)
      for (const ShownPicture& p : frame.pictures) {
        if (p.drawnAt < t->drawnAt || !Seen(p.sortOrder)) continue;
        const PixelRect l = letters(*t);
        const float shared = SharedArea(l, p.rect);
        if (shared > 0.1f * l.Width() * l.Height() && !Inside(l, p.rect, 0))
          Add(false, t->path,
              "text " + QuotedText(t->text) + " partly hidden by the picture " + p.path);
      }
    const float area = frame.width * frame.height;
    for (const ShownText* t : seen)
      for (const ShownTarget& b : frame.targets) {
        if (!Seen(b.sortOrder) || !OnScreen(b.rect)) continue;
        if (b.rect.Width() * b.rect.Height() > kTapAnywhereShare * area) continue;
        // A button's own label, or a button on a text's own card.
        if (IsWithin(t->object, b.object) || IsWithin(b.object, t->object)) continue;
        if (MoveApart(t->heldInView, b.heldInView)) continue;
        if (Meet(letters(*t), Shrunk(b.rect, 1, 1)))
          Add(true, t->path, "text " + QuotedText(t->text) + " lies over the button " + b.path);
      }
  }

  void Boards() {
    const bool portrait = frame.height > frame.width;
    for (const ShownBoard& b : frame.boards) {
      if (!OnScreen(b.cells)) continue;
      if (coverOrder > 0) continue;  // a card or panel is over it
      const float smallest = portrait ? rules.smallestPortraitCell : rules.smallestLandscapeCell;
      if (b.cellPixels < smallest - 0.05f)
        Add(true, b.path,
            "board cells " + Pixels(b.cellPixels) + " px, under " + Pixels(smallest) + " px (" +
                (portrait ? "portrait" : "landscape") + ")");
      else if (portrait && b.cellPixels < rules.comfortablePortraitCell - 0.05f)
        Add(false, b.path,
            "board cells " + Pixels(b.cellPixels) + " px, under a thumb's " +
                Pixels(rules.comfortablePortraitCell) + " px");
      const float share = b.cells.Width() / frame.width;
      if (portrait && !b.tutorial && share < rules.boardShareOfPortrait - 0.0005f)
        Add(true, b.path,
            "board " + Pixels(b.cells.Width()) + " px wide, " + Pixels(100 * share) +
                "% of the screen's width, under " + Pixels(100 * rules.boardShareOfPortrait) + "%");
      if (CutByEdge(Shrunk(b.cells, 1, 1))) Add(true, b.path, "board cut by the screen's edge");
    }
  }

  void Pictures() {
    for (const ShownPicture& p : frame.pictures) {
      if (!p.element || !Seen(p.sortOrder)) continue;
      // Scenery drawn past the screen on purpose.
      if (p.rect.Width() >= frame.width || p.rect.Height() >= frame.height) continue;
      if (CutByEdge(Shrunk(p.rect, 2, 2))) Add(false, p.path, "picture cut by the screen's edge");
    }
  }
};

}  // namespace

std::vector<LayoutFinding> CheckLayout(const ShownFrame& frame, const LayoutRules& rules) {
  Checker c(frame, rules);
  c.FindCover();
  c.Targets();
  c.Texts();
  c.Boards();
  c.Pictures();
  return std::move(c.found);
}

}  // namespace sim
