#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/components.h"
#include "engine/handle.h"
#include "levels/words.h"

namespace Match3 {

// Puts the words the game itself writes in English (the level card's
// captions, "all") into the player's language. Every frame it looks at the
// text labels the scene started with; a label that reads one of its words in
// any language is given that word in the player's language, so a caption the
// display has just written reads translated in the same frame's picture.
class Vocabulary : public engine::Behaviour {
public:
  std::vector<Words> words;

  void OnSceneReady() override;
  void OnFrame() override;

private:
  static constexpr std::uint64_t kNeverSeen = ~std::uint64_t{0};
  struct Watched {
    engine::Ref<engine::TextLabel> label;
    std::string seen;                        // the text this behaviour last left in it
    std::uint64_t seenChanges = kNeverSeen;  // the label's change count then
  };
  std::vector<Watched> labels_;
  std::string lang_;
  // The thread's label changes when every label was last looked at: while
  // no label changes and the language stays, there is nothing to translate.
  std::uint64_t labelChanges_ = 0;
  bool looked_ = false;
};

}  // namespace Match3
