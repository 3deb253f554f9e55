#pragma once

#include <string>
#include <string_view>

namespace sdl {

// A picture of one flat, opaque colour from edge to edge (a dim, a shade
// under a card): an SVG whose only shape is a rectangle of one plain fill
// covering its whole view. Any part of it, at any size, is the same colour,
// so only the part on the screen need be rasterised (a dim drawn three
// screens wide would otherwise hold three screens of one colour).
//
// Read from the text alone, and only when there is nothing else in it: no
// stroke, opacity, rounding, transform or gradient, so nothing that could
// make one pixel differ from another.
bool IsFlatSvg(std::string_view svg);

// The same of a file on disk (its first few kilobytes: a flat picture is
// tiny). False when the file is not an SVG or cannot be read.
bool IsFlatPictureFile(const std::string& file);

}  // namespace sdl
