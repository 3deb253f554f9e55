#pragma once

#include <string>
#include <vector>

#include "engine/scene_entry.h"

namespace engine {

// The game's scenes by position, the one running, and a load asked for but
// not yet done.
class SceneList {
public:
  // A scene whose start asks for another scene, whose start asks for
  // another... is followed this many times in one go; the last request then
  // waits for the end of the next frame.
  static constexpr int kMaxChainedLoads = 16;

  void Set(std::vector<SceneEntry> entries) { entries_ = std::move(entries); }
  const std::vector<SceneEntry>& Entries() const { return entries_; }
  int Count() const { return static_cast<int>(entries_.size()); }
  bool Has(int index) const { return index >= 0 && index < Count(); }
  const SceneEntry& At(int index) const { return entries_[static_cast<size_t>(index)]; }
  int IndexOf(const std::string& name) const {
    for (size_t i = 0; i < entries_.size(); ++i)
      if (entries_[i].name == name) return static_cast<int>(i);
    return -1;
  }

  const std::string& ActiveName() const { return activeName_; }
  int ActiveIndex() const { return activeIndex_; }
  void SetActive(int index) {
    activeIndex_ = index;
    activeName_ = Has(index) ? At(index).name : std::string();
  }

  void Request(int index) { pending_ = index; }
  bool Pending() const { return pending_ >= 0; }
  int PendingIndex() const { return pending_; }
  int TakePending() {
    const int index = pending_;
    pending_ = -1;
    return index;
  }

  bool loading = false;  // a scene is being built right now

private:
  std::vector<SceneEntry> entries_;
  std::string activeName_;
  int activeIndex_ = -1;
  int pending_ = -1;
};

}  // namespace engine
