#include "menus/fit_text.h"

#include <algorithm>
#include <cstdint>

#include "engine/components.h"
#include "engine/scene_object.h"
#include "engine/text_extent.h"

namespace Match3 {

void FitText::OnSceneReady() { OnFrame(); }

void FitText::OnFrame() {
  const std::uint64_t changes = engine::LabelTextChangesOnThisThread();
  if (settled_ && changes == labelChanges_) return;
  settled_ = false;
  auto* label = Object().GetBehaviour<engine::TextLabel>();
  // A wrapped label grows downwards instead.
  if (!label || label->wrapWidth > 0) return;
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
  label->size = size;
}

}  // namespace Match3
