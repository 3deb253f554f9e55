/*
 * Colours and scales a floating score by the highest tier its points reach.
 */
#include "board/points_look.h"

#include "engine/components.h"
#include "engine/scene_object.h"

namespace Match3 {

void PointsLook::ShowPoints(int points) {
  const Tier* pick = nullptr;
  // Tiers need no sorting; of two with equal fromPoints the later wins.
  for (const Tier& tier : tiers)
    if (points >= tier.fromPoints && (!pick || tier.fromPoints >= pick->fromPoints)) pick = &tier;
  if (!pick) return;
  if (engine::SceneObject* label = Object().FindChild("points"))
    if (auto* text = label->GetBehaviour<engine::TextLabel>()) text->color = pick->color;
  Object().SetLocalScale({pick->scale, pick->scale, 1});
}

}  // namespace Match3
