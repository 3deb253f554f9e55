#pragma once

#include <map>
#include <string>

#include "engine/play_records.h"

namespace web {

// Keeps every play a person finishes in the page as a replay, the same text
// the desktop game writes to its folder, in the page's own storage
// (IndexedDB, kept_replays.js), the newest few hundred; nothing leaves the
// browser. A designer takes them out with "?replays".
class PageReplays : public engine::PlayRecords {
public:
  static constexpr int kKept = 300;
  void Keep(const engine::PlayRecord& record) override;

private:
  std::map<std::string, std::string> hashes_;  // by scene
  int kept_ = 0;
};

}  // namespace web
