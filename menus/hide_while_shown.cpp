/*
 * Switches off every object Find returns for each listed name, duplicates included.
 */
#include "menus/hide_while_shown.h"

#include "engine/scene_object.h"

namespace Match3 {

void HideWhileShown::OnShow() {
  for (const std::string& name : names)
    while (engine::SceneObject* o = Find(name)) o->SetActive(false);
}

}  // namespace Match3
