#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/frame_output.h"

namespace sim {

// A rectangle on the screen in pixels, y growing downwards.
struct PixelRect {
  float left = 0, top = 0, right = 0, bottom = 0;
  float Width() const { return right - left; }
  float Height() const { return bottom - top; }
};

// What a frame shows on a screen of a given size, in screen pixels: the one
// place that reads the engine's frame output for the layout lint, so the
// checks (layout_lint.h) see texts, pictures, touch targets and boards only.
struct ShownText {
  std::string path;  // the object's path from the top, "Hud/TargetCaption"
  std::string text;
  PixelRect rect;        // reckoned from the letters (engine/text_extent.h)
  float pixelSize = 0;   // the letter height on the screen
  float wrapPixels = 0;  // 0: not wrapped
  int sortOrder = 0;
  int drawnAt = 0;          // its place in the frame's drawing order, back to front
  bool heldInView = false;  // kept at a place of the view while the scene scrolls
  const engine::SceneObject* object = nullptr;  // only to tell one's own parts apart
};

struct ShownPicture {
  std::string path;
  PixelRect rect;
  int sortOrder = 0;
  int drawnAt = 0;
  bool element = false;  // a part of the screen's cards and panels, not of the world
  const engine::SceneObject* object = nullptr;
};

// Something a finger presses: a button or a world button's touch area.
struct ShownTarget {
  std::string path;
  PixelRect rect;
  bool heldInView = false;
  int sortOrder = 0;  // of the picture it is drawn with, the highest when it has none
  const engine::SceneObject* object = nullptr;
};

struct ShownBoard {
  std::string path;
  PixelRect cells;  // the board's cells, frame left out
  float cellPixels = 0;
  int columns = 0, rows = 0;
  bool tutorial = false;
};

struct ShownFrame {
  float width = 0, height = 0;
  // The camera follows a finger up and down (the map): what the top and
  // bottom edges cut comes into view with it.
  bool scrollsVertically = false;
  std::vector<ShownText> texts;
  std::vector<ShownPicture> pictures;
  std::vector<ShownTarget> targets;
  std::vector<ShownBoard> boards;
};

// The frame as the engine would hand it to a painter now, on its screen.
ShownFrame ShowFrame(const engine::Engine& engine);

}  // namespace sim
