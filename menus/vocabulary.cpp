#include "menus/vocabulary.h"

#include "levels/scene_walk.h"
#include "saved_state/saved_state.h"

namespace Match3 {

void Vocabulary::OnSceneReady() {
  labels_.clear();
  ForEachInScene<engine::TextLabel>(GetEngine(), [this](engine::TextLabel& label) {
    labels_.push_back({engine::Ref<engine::TextLabel>(&label), std::string()});
  });
  OnFrame();
}

void Vocabulary::OnFrame() {
  const std::string lang = SavedState(Store()).Lang();
  const bool langChanged = lang != lang_;
  lang_ = lang;
  for (Watched& w : labels_) {
    engine::TextLabel* label = w.label.Get();
    if (!label || (!langChanged && label->text == w.seen)) continue;
    for (const Words& entry : words) {
      if (!entry.Names(label->text)) continue;
      label->text = entry.For(lang);
      break;
    }
    w.seen = label->text;
  }
}

}  // namespace Match3
