#pragma once

#include <array>
#include <vector>

#include "board/piece_types.h"
#include "engine/behaviour.h"
#include "engine/components.h"
#include "engine/handle.h"
#include "engine/resources.h"

namespace Match3 {

// The colour of a piece and the image that shows it, drawn by the sprite of
// the piece's child named "piece".
class ColorPiece : public engine::Behaviour {
public:
  struct ColorSprite {
    ColorType color = ColorType::Yellow;
    engine::Image sprite;
  };

  std::vector<ColorSprite> colorSprites;  // designer-set

private:
  ColorType _color = ColorType::Yellow;  // the template may start it elsewhere (a rainbow: Any)
  engine::Ref<engine::Sprite> _sprite;
  // Built from colorSprites at creation; the first entry of a colour wins.
  std::array<engine::Image, 8> _colorSpriteDict{};
  std::array<bool, 8> _hasSprite{};

  friend void RegisterBoardTypes(engine::Registry& registry);

public:
  ColorType Color() const { return _color; }
  void SetColor(ColorType newColor);
  // Duplicates count: new pieces draw an index below this.
  int NumColors() const { return static_cast<int>(colorSprites.size()); }

  void OnCreate() override;
};

}  // namespace Match3
