/*
 * Turns a finished play into named replay text and passes it to the page's script, which stores it
 * only if the page has set up keptReplays.
 */
#include "app/web/page_replays.h"

#include <emscripten.h>

#include "platform/web/packed_content.h"
#include "tools/simulate/content_hash.h"
#include "tools/simulate/person_replay.h"

namespace web {

namespace {

// clang-format off
EM_JS(void, KeepInPage, (const char* name, const char* text, int most), {
  if (Module["keptReplays"]) Module["keptReplays"].keep(UTF8ToString(name), UTF8ToString(text), most);
});
// clang-format on

}  // namespace

void PageReplays::Keep(const engine::PlayRecord& record) {
  // A reference into the map, so the hash computed below stays for later plays of the same scene.
  std::string& hash = hashes_[record.scene];
  if (hash.empty()) hash = simulate::ContentHash(kPackedContentDir, {}, record.scene);
  const std::string text = simulate::ReplayText(simulate::PersonReplay(record, hash));
  const std::string name = simulate::PersonReplayName(record.scene, kept_++);
  KeepInPage(name.c_str(), text.c_str(), kKept);
}

}  // namespace web
