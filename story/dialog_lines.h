#pragma once

#include <string>
#include <vector>

#include "engine/behaviour.h"

namespace Match3 {

// Beside a dialog: the dialog's lines in Ukrainian, German and Korean. When
// the dialog's object is made it puts the player's language's lines in the
// dialog's default lines, which the dialog shows for these languages.
class DialogLines : public engine::Behaviour {
public:
  std::vector<std::string> linesUk;
  std::vector<std::string> linesGer;
  std::vector<std::string> linesKor;

  void OnCreate() override;
};

}  // namespace Match3
