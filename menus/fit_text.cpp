#include "menus/fit_text.h"

#include <algorithm>
#include <cstdint>

#include "engine/components.h"
#include "engine/scene_object.h"
#include "engine/text_extent.h"

namespace Match3 {

namespace {

// The widest word of a text in letter heights.
float LongestWord(const std::string& text) {
  float longest = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find(' ', start), text.size());
    longest = std::max(longest, engine::MeasureText(text.substr(start, end - start), 0).width);
    start = end + 1;
  }
  return longest > 0 ? longest : 1;
}

// Widths reckoned from the letters are good to a few per cent: a word sized
// to fill the box exactly may be drawn a little wider, and the lines are
// broken this much wider than the box so that it is never broken inside.
constexpr float kWrapSlack = 1.08f;

}  // namespace

void FitText::OnSceneReady() { OnFrame(); }

void FitText::OnFrame() {
  const std::uint64_t changes = engine::LabelTextChangesOnThisThread();
  if (settled_ && changes == labelChanges_) return;
  settled_ = false;
  auto* label = Object().GetBehaviour<engine::TextLabel>();
  // A label the scene wraps grows downwards instead.
  if (!label || (label->wrapWidth > 0 && !wrapped_)) return;
  settled_ = true;
  labelChanges_ = changes;
  if (first_) {
    baseSize_ = label->size;
    first_ = false;
  } else if (label->text == fitted_) {
    return;
  }
  fitted_ = label->text;
  const float letters = engine::MeasureText(label->text, 0).width;
  float size = baseSize_;
  if (letters > 0 && maxWidth > 0) size = std::min(baseSize_, maxWidth / letters);
  // Rather than too small to read, on two lines (or more), each word whole.
  wrapped_ = smallestSize > 0 && size < smallestSize;
  label->wrapWidth = wrapped_ ? maxWidth * kWrapSlack : 0;
  if (wrapped_) size = std::min(baseSize_, maxWidth / LongestWord(label->text));
  label->size = size;
}

}  // namespace Match3
