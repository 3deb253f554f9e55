/*
 * Translates labels in place and uses change counts to keep the frames cheap: the thread-wide
 * count can skip the whole pass, and each label's own count or text can skip that label.
 */
#include "menus/vocabulary.h"

#include "levels/scene_walk.h"
#include "saved_state/saved_state.h"

namespace Match3 {

void Vocabulary::OnSceneReady() {
  labels_.clear();
  ForEachInScene<engine::TextLabel>(GetEngine(), [this](engine::TextLabel& label) {
    labels_.push_back({engine::Ref<engine::TextLabel>(&label), std::string(), kNeverSeen});
  });
  looked_ = false;
  OnFrame();
}

void Vocabulary::OnFrame() {
  const std::string lang = SavedState(Store()).Lang();
  const bool langChanged = lang != lang_;
  const std::uint64_t changes = engine::LabelTextChangesOnThisThread();
  if (!langChanged && looked_ && changes == labelChanges_) return;
  lang_ = lang;
  labelChanges_ = changes;
  looked_ = true;
  for (Watched& w : labels_) {
    engine::TextLabel* label = w.label.Get();
    if (!label) continue;
    // A new language bypasses this skip, since labels nobody touched still need new words. Equal
    // text under a new count only has its count brought up to date.
    if (!langChanged && (label->text.Changes() == w.seenChanges || label->text == w.seen)) {
      w.seenChanges = label->text.Changes();
      continue;
    }
    for (const Words& entry : words) {
      // The first entry that knows the text wins.
      if (!entry.Names(label->text)) continue;
      label->text = entry.For(lang);
      break;
    }
    w.seen = label->text;
    w.seenChanges = label->text.Changes();
  }
  // A translation written above counts as a change: what this look wrote
  // needs no second look.
  labelChanges_ = engine::LabelTextChangesOnThisThread();
}

}  // namespace Match3
