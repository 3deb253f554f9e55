#pragma once

#include "engine/behaviour.h"

namespace Match3 {

// Chooses the game's language once, on the first run, from the device's
// language (Ukrainian, German and Korean only where the designer allows
// them; English otherwise), and keeps it. A scene may force Russian or
// English every time it starts.
class Language : public engine::Behaviour {
public:
  bool uk = false;
  bool ger = false;
  bool kor = false;
  bool langEqualisRu = false;
  bool langEqualisEn = false;

  void OnSceneReady() override;
};

}  // namespace Match3
