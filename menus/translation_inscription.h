#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/components.h"
#include "engine/handle.h"

namespace Match3 {

// Gives the text label on its object the text of the chosen language when
// the scene starts. A label in the story's second chapter takes its text
// from the second set. Without a known language the scene's text stays.
class TranslationInscription : public engine::Behaviour {
public:
  std::string inscriptionIn;
  std::string inscriptionRu;
  std::string inscriptionUk;
  std::string inscriptionGer;
  std::string inscriptionKor;

private:
  engine::Ref<engine::TextLabel> inscriptionMain;

public:
  bool chapter2dialog = false;
  std::string inscriptionIn2;
  std::string inscriptionRu2;
  std::string inscriptionUk2;
  std::string inscriptionGer2;
  std::string inscriptionKor2;

  void OnSceneReady() override;
};

}  // namespace Match3
