/*
 * Sorts the designer's list into a table by colour once, at creation, so SetColor finds an image
 * by index.
 */
#include "board/color_piece.h"

#include "engine/scene_object.h"

namespace Match3 {

namespace {
bool SlotOf(ColorType c, size_t* slot) {
  const int v = static_cast<int>(c);
  // Eight is the size of both tables, so no other value can index them.
  if (v < 0 || v >= 8) return false;
  *slot = static_cast<size_t>(v);
  return true;
}
}  // namespace

void ColorPiece::OnCreate() {
  if (engine::SceneObject* child = Object().FindChild("piece"))
    _sprite = child->GetBehaviour<engine::Sprite>();
  _hasSprite.fill(false);
  for (const ColorSprite& cs : colorSprites) {
    size_t slot = 0;
    if (!SlotOf(cs.color, &slot) || _hasSprite[slot]) continue;
    _hasSprite[slot] = true;
    _colorSpriteDict[slot] = cs.sprite;
  }
}

void ColorPiece::SetColor(ColorType newColor) {
  _color = newColor;
  size_t slot = 0;
  // A colour without an image is still stored; the sprite just keeps its previous look.
  if (!SlotOf(newColor, &slot) || !_hasSprite[slot]) return;
  if (engine::Sprite* sprite = _sprite.Get()) sprite->image = _colorSpriteDict[slot];
}

}  // namespace Match3
