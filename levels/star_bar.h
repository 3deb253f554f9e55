#pragma once

#include <vector>

#include "engine/behaviour.h"
#include "engine/components.h"
#include "engine/handle.h"
#include "engine/resources.h"

namespace Match3 {

class Level;

// A bar on the level card that fills with the score toward the three star
// scores, a mark at each: a player sees how near the next star is. The bar is
// full at the third star's score; a mark lights when its score is reached.
class StarBar : public engine::Behaviour {
public:
  engine::Ref<engine::SceneObject> fill;                 // stretched from the bar's left end
  std::vector<engine::Ref<engine::ImageElement>> marks;  // one, two and three stars
  engine::Image litImage;
  engine::Image unlitImage;
  float width = 7;  // world units, the whole bar

  void OnSceneReady() override;
  void OnFrame() override;

private:
  Level* TheLevel();
  engine::Ref<Level> level_;
  int shownScore_ = -1;
};

}  // namespace Match3
