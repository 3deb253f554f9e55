#pragma once

#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/components.h"
#include "engine/handle.h"

namespace Match3 {

// A button that lets the player choose the language: each press takes the
// next of the five, writes it as the saved language and puts every
// translated label of the scene into it at once. Its label names the chosen
// language in that language.
class LanguageChoice : public engine::Behaviour {
public:
  engine::Ref<engine::TextLabel> label;

  void OnSceneReady() override;
  // Bound to the button's press.
  void NextLanguage();

private:
  void ShowName();
};

}  // namespace Match3
