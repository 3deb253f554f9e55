#pragma once

#include "engine/behaviour.h"
#include "engine/components.h"
#include "engine/key_value_store.h"

namespace Match3 {

// Tells the player, once per problem, that progress cannot reach the
// device's storage right now (a full disk, a save file held by another
// window, a read-only folder), in the chosen language, at the top of the
// view for a few seconds. The store keeps the progress meanwhile and saves
// it when it can; the notice only says so. The object holds a "Panel"
// child with a sprite and a "Text" child with a text label.
class StoreNotice : public engine::Behaviour {
public:
  float showSeconds = 5;  // how long the notice stays
  // From the top of the view to the notice's centre, in world units of a
  // view 16 high (the notice grows with a camera that shows more).
  float topMargin = 1.1f;

  void OnSceneReady() override;
  void OnFrame() override;

  // The notice's text for a problem in a saved language code ("En", "Ru",
  // "Uk", "Ger", "Kor"; any other reads as English).
  static const char* Text(engine::StoreProblem problem, const std::string& lang);

private:
  void Show(bool shown);
  void FollowTheView();

  engine::Sprite* panel_ = nullptr;
  engine::TextLabel* text_ = nullptr;
  float secondsLeft_ = 0;
};

}  // namespace Match3
