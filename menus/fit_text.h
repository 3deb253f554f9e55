#pragma once

#include <cstdint>
#include <string>

#include "engine/behaviour.h"

namespace Match3 {

// Keeps the text label on its object inside `maxWidth` world units: a text
// too long for its box (a long word in another language) is drawn smaller,
// never larger than the label's own size. Widths are reckoned from the
// letters (engine/text_extent.h). A label the scene wraps is left alone: it grows
// downwards.
class FitText : public engine::Behaviour {
public:
  float maxWidth = 4;
  // A text that would be drawn smaller than this (world units) is wrapped
  // at `maxWidth` instead and drawn as large as its longest word allows; 0
  // never wraps.
  float smallestSize = 0;

  void OnSceneReady() override;
  void OnFrame() override;

private:
  float baseSize_ = 0;
  std::string fitted_;
  bool first_ = true;
  bool wrapped_ = false;  // wrapped by this fit, not by the scene
  // Set once the size follows from the text alone: while no label on the
  // thread changes its text, the fit stands.
  bool settled_ = false;
  std::uint64_t labelChanges_ = 0;
};

}  // namespace Match3
