#include "menus/fit_text.h"

#include <algorithm>
#include <cstdint>

#include "engine/components.h"
#include "engine/scene_object.h"

namespace Match3 {

float TextWidthInLetters(const std::string& text, float letterWidth) {
  float width = 0;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<std::uint8_t>(text[i]);
    std::size_t length = 1;
    std::uint32_t code = lead;
    if (lead >= 0xF0) {
      length = 4;
      code = lead & 0x07u;
    } else if (lead >= 0xE0) {
      length = 3;
      code = lead & 0x0Fu;
    } else if (lead >= 0xC0) {
      length = 2;
      code = lead & 0x1Fu;
    }
    for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
      code = (code << 6) | (static_cast<std::uint8_t>(text[i + k]) & 0x3Fu);
    const bool hangul = code >= 0xAC00 && code <= 0xD7A3;
    width += hangul ? 0.9f : (code == ' ' ? letterWidth * 0.55f : letterWidth);
    i += length;
  }
  return width;
}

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
  const float letters = TextWidthInLetters(label->text, letterWidth);
  float size = baseSize_;
  if (letters > 0 && maxWidth > 0) size = std::min(baseSize_, maxWidth / letters);
  label->size = size;
}

}  // namespace Match3
