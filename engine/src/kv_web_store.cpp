// The player's store in a browser: the page's localStorage, which outlives a
// reload and a closed tab, mirrored by the page into IndexedDB. Only the
// browser build compiles this.
#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <climits>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/key_value_store.h"
#include "engine/log.h"

namespace engine {
namespace {

// Every entry under `prefix`, as {"local": {key: stored}, "mirrored": {key:
// stored}}: what localStorage holds, and what the page's IndexedDB mirror
// held when the page started. Without a usable localStorage, "local" is
// missing and "reason" says why. The caller frees the text.
// clang-format off
EM_JS(char*, ReadAllEntries, (const char* prefix), {
  var start = UTF8ToString(prefix);
  var found = {mirrored: {}};
  var kept = Module["storeMirror"] || {};
  Object.keys(kept).forEach(function(k) {
    if (k.startsWith(start)) found.mirrored[k.substring(start.length)] = kept[k];
  });
  try {
    var storage = window.localStorage;
    if (!storage) throw new Error("this browser has no localStorage");
    var local = {};
    for (var i = 0; i < storage.length; i++) {
      var key = storage.key(i);
      if (key !== null && key.startsWith(start)) local[key.substring(start.length)] = storage.getItem(key);
    }
    found.local = local;
  } catch (e) {
    found.reason = e && e.name ? e.name + ": " + e.message : String(e);
  }
  var text = JSON.stringify(found);
  var size = lengthBytesUTF8(text) + 1;
  var out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});
// clang-format on

// Keeps one entry (a null value removes it, a null key removes every entry
// under `prefix`), in localStorage and in the page's IndexedDB mirror. Null
// when localStorage kept it; otherwise the reason, which the caller frees.
// clang-format off
EM_JS(char*, WriteEntry, (const char* prefix, const char* key, const char* value), {
  var start = UTF8ToString(prefix);
  var name = key === 0 ? null : UTF8ToString(key);
  var text = value === 0 ? null : UTF8ToString(value);
  if (Module["mirrorWrite"]) Module["mirrorWrite"](start, name, text);
  try {
    var storage = window.localStorage;
    if (!storage) throw new Error("this browser has no localStorage");
    if (name === null) {
      var ours = [];
      for (var i = 0; i < storage.length; i++) {
        var k = storage.key(i);
        if (k !== null && k.startsWith(start)) ours.push(k);
      }
      ours.forEach(function(k) { storage.removeItem(k); });
    } else if (text === null) {
      storage.removeItem(start + name);
    } else {
      storage.setItem(start + name, text);
    }
    return 0;
  } catch (e) {
    var reason = e && e.name ? e.name + ": " + e.message : String(e);
    var size = lengthBytesUTF8(reason) + 1;
    var out = _malloc(size);
    stringToUTF8(reason, out, size);
    return out;
  }
});
// clang-format on

// Tells the page, which tells the player in their language.
// clang-format off
EM_JS(void, TellPage, (const char* what), {
  if (Module["onStorageNotice"]) Module["onStorageNotice"](UTF8ToString(what));
});
// clang-format on

// Tries the storage again every few seconds while writes wait for it, and
// when the tab is hidden (a phone may close it soon after).
// clang-format off
EM_JS(void, RetryLater, (int waiting), {
  if (!waiting) {
    clearInterval(Module["storeRetryTimer"]);
    Module["storeRetryTimer"] = 0;
    return;
  }
  if (Module["storeRetryTimer"]) return;
  Module["storeRetryTimer"] = setInterval(function() { _prickle_store_retry(); }, 5000);
  if (!Module["storeRetryOnHide"]) {
    Module["storeRetryOnHide"] = true;
    document.addEventListener("visibilitychange", function() {
      if (document.hidden && Module["storeRetryTimer"]) _prickle_store_retry();
    });
  }
});
// clang-format on

std::string TakeText(char* text) {
  std::string copy = text ? text : "";
  std::free(text);
  return copy;
}

// A stored value says which kind it is: "s:" and the text, or "i:" and the
// number in decimal.
const char* const kTextTag = "s:";
const char* const kNumberTag = "i:";

bool HasTag(const std::string& stored, const char* tag) { return stored.compare(0, 2, tag) == 0; }

// The store reads from a copy in memory, filled once from the storage, and
// writes through to the storage at once. A write the storage refuses (full,
// switched off) stays in the copy and waits, with every later one, until the
// storage takes them again: at the next write, every few seconds, and when
// the tab is hidden. The player is told once per visit.
class BrowserStore final : public KeyValueStore {
public:
  BrowserStore(std::string prefix, Log& log)
      : prefix_(std::move(prefix)), log_(log), values_(MakeMemoryStore()) {
    Load();
  }
  ~BrowserStore() override;

  std::string GetString(const std::string& key) override { return values_->GetString(key); }
  int GetInt(const std::string& key, int defaultValue) override {
    return values_->GetInt(key, defaultValue);
  }
  bool HasKey(const std::string& key) override { return values_->HasKey(key); }
  std::vector<std::string> Keys() override { return values_->Keys(); }

  void SetString(const std::string& key, const std::string& value) override {
    values_->SetString(key, value);
    Keep(key, kTextTag + value);
  }
  void SetInt(const std::string& key, int value) override {
    values_->SetInt(key, value);
    Keep(key, kNumberTag + std::to_string(value));
  }
  void DeleteKey(const std::string& key) override {
    values_->DeleteKey(key);
    Keep(key, std::nullopt);
  }
  void DeleteAll() override {
    values_->DeleteAll();
    waiting_.clear();
    clearWaits_ = true;
    TryWaitingWrites();
  }

  // Writes what waits for the storage, if it takes it now.
  void TryWaitingWrites();
  void OfferKeptWrites() override {
    if (clearWaits_ || !waiting_.empty()) TryWaitingWrites();
  }

private:
  void Load();
  void LoadEntries(const nlohmann::json& entries);
  void Restore(const std::string& key, const std::string& stored);
  void Keep(const std::string& key, std::optional<std::string> stored);
  // Null when kept; otherwise why not.
  std::optional<std::string> Write(const char* key, const char* stored);
  void Refused(const std::string& what, const std::string& reason);

  std::string prefix_;
  Log& log_;
  std::unique_ptr<KeyValueStore> values_;
  // Stored forms the storage has not taken yet; none means "remove the key".
  std::map<std::string, std::optional<std::string>> waiting_;
  bool clearWaits_ = false;  // a DeleteAll the storage has not taken yet
  bool refusalSaid_ = false;
};

BrowserStore* openStore = nullptr;

BrowserStore::~BrowserStore() {
  if (openStore == this) openStore = nullptr;
}

void BrowserStore::Load() {
  const nlohmann::json found =
      nlohmann::json::parse(TakeText(ReadAllEntries(prefix_.c_str())), nullptr, false);
  if (!found.is_object()) return;
  const nlohmann::json none = nlohmann::json::object();
  const nlohmann::json& local = found.contains("local") ? found["local"] : none;
  const nlohmann::json& mirrored = found.contains("mirrored") ? found["mirrored"] : none;
  if (!local.is_object() || !mirrored.is_object()) return;
  // Every write goes to the mirror first, and the mirror is the copy a
  // browser's clean-up of localStorage or a full localStorage leaves whole:
  // where the two differ, the mirror's is the latest.
  LoadEntries(local);
  LoadEntries(mirrored);
  // Each copy gets what it lacks, so either one alone carries everything.
  for (const nlohmann::json* copy : {&local, &mirrored}) {
    for (const auto& [key, stored] : copy->items()) {
      if (!stored.is_string()) continue;
      const bool same =
          local.contains(key) && mirrored.contains(key) && local[key] == mirrored[key];
      const nlohmann::json& latest = mirrored.contains(key) ? mirrored.at(key) : stored;
      if (!same && latest.is_string()) waiting_[key] = latest.get<std::string>();
    }
  }
  if (found.contains("reason")) {
    refusalSaid_ = true;
    log_.Write("Browser storage is unavailable (" + found.value("reason", std::string()) +
               "); progress is kept in memory and saved when the storage can be used");
    TellPage("unsaved");
    RetryLater(1);
    return;
  }
  TryWaitingWrites();
}

void BrowserStore::LoadEntries(const nlohmann::json& entries) {
  for (const auto& [key, stored] : entries.items()) {
    if (stored.is_string()) Restore(key, stored.get<std::string>());
  }
}

void BrowserStore::Restore(const std::string& key, const std::string& stored) {
  if (HasTag(stored, kTextTag)) {
    values_->SetString(key, stored.substr(2));
    return;
  }
  if (!HasTag(stored, kNumberTag)) return;  // not written by this store
  const char* digits = stored.c_str() + 2;
  char* end = nullptr;
  const long long number = std::strtoll(digits, &end, 10);
  if (end == digits || *end != '\0') return;
  // A number edited by hand past the range of an int reads as the nearest end.
  const long long clamped = number < INT_MIN ? INT_MIN : number > INT_MAX ? INT_MAX : number;
  values_->SetInt(key, static_cast<int>(clamped));
}

std::optional<std::string> BrowserStore::Write(const char* key, const char* stored) {
  char* problem = WriteEntry(prefix_.c_str(), key, stored);
  if (!problem) return std::nullopt;
  return TakeText(problem);
}

void BrowserStore::Keep(const std::string& key, std::optional<std::string> stored) {
  waiting_[key] = std::move(stored);
  TryWaitingWrites();
}

void BrowserStore::TryWaitingWrites() {
  if (clearWaits_) {
    if (auto problem = Write(nullptr, nullptr)) return Refused("the cleared keys", *problem);
    clearWaits_ = false;
  }
  while (!waiting_.empty()) {
    const auto& [key, stored] = *waiting_.begin();
    if (auto problem = Write(key.c_str(), stored ? stored->c_str() : nullptr))
      return Refused("key '" + key + "'", *problem);
    waiting_.erase(waiting_.begin());
  }
  RetryLater(0);
}

void BrowserStore::Refused(const std::string& what, const std::string& reason) {
  RetryLater(1);
  if (refusalSaid_) return;
  // Said once: a full storage would otherwise fill the log at every move.
  refusalSaid_ = true;
  log_.Write("Browser storage cannot keep " + what + " (" + reason +
             "); progress is kept in memory and saved when the storage takes it again");
  TellPage("unsaved");
}

}  // namespace

std::unique_ptr<KeyValueStore> OpenBrowserStore(const std::string& keyPrefix, Log& log) {
  auto store = std::make_unique<BrowserStore>(keyPrefix, log);
  openStore = store.get();
  return store;
}

}  // namespace engine

// The page's timer and its hidden tab try the waiting writes again.
extern "C" EMSCRIPTEN_KEEPALIVE void prickle_store_retry() {
  if (engine::openStore) engine::openStore->TryWaitingWrites();
}

#endif  // __EMSCRIPTEN__
