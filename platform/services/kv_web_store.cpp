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

#include "engine/log.h"
#include "platform/services/stores.h"

namespace services {
namespace {

// Each copy (localStorage and the page's IndexedDB mirror) counts the writes
// it took under `prefix` + this key, so the copy that took the latest write
// is known: a copy that stopped taking writes (a full quota, a transaction
// that aborted unseen) is never read back over newer progress.
// Every entry under `prefix`, as {"local": {key: stored}, "mirrored": {key:
// stored}, "localWrites": n, "mirroredWrites": n}: what localStorage holds,
// what the page's IndexedDB mirror held when the page started, and how many
// writes each took. Without a usable localStorage, "local" is missing and
// "reason" says why. The caller frees the text.
// clang-format off
EM_JS(char*, ReadAllEntries, (const char* prefix), {
  var start = UTF8ToString(prefix);
  var counter = start + "\u0001writes";
  var found = {mirrored: {}, localWrites: 0, mirroredWrites: 0};
  var kept = Module["storeMirror"] || {};
  Object.keys(kept).forEach(function(k) {
    if (k === counter) found.mirroredWrites = parseInt(kept[k], 10) || 0;
    else if (k.startsWith(start)) found.mirrored[k.substring(start.length)] = kept[k];
  });
  try {
    var storage = window.localStorage;
    if (!storage) throw new Error("this browser has no localStorage");
    var local = {};
    for (var i = 0; i < storage.length; i++) {
      var key = storage.key(i);
      if (key === counter) found.localWrites = parseInt(storage.getItem(key), 10) || 0;
      else if (key !== null && key.startsWith(start)) local[key.substring(start.length)] = storage.getItem(key);
    }
    found.local = local;
  } catch (e) {
    found.reason = e && e.name ? e.name + ": " + e.message : String(e);
  }
  Module["storeWrites"] = Math.max(Module["storeWrites"] || 0, found.localWrites, found.mirroredWrites);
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
  var counter = start + "\u0001writes";
  var name = key === 0 ? null : UTF8ToString(key);
  var text = value === 0 ? null : UTF8ToString(value);
  var writes = (Module["storeWrites"] || 0) + 1;
  Module["storeWrites"] = writes;
  if (Module["mirrorWrite"]) Module["mirrorWrite"](start, name, text, counter, String(writes));
  try {
    var storage = window.localStorage;
    if (!storage) throw new Error("this browser has no localStorage");
    if (name === null) {
      var ours = [];
      for (var i = 0; i < storage.length; i++) {
        var k = storage.key(i);
        if (k !== null && k.startsWith(start) && k !== counter) ours.push(k);
      }
      ours.forEach(function(k) { storage.removeItem(k); });
    } else if (text === null) {
      storage.removeItem(start + name);
    } else {
      storage.setItem(start + name, text);
    }
    storage.setItem(counter, String(writes));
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

// What localStorage holds for one key now (another tab may have written it
// since this one read it): the stored form, or null. The caller frees it.
// clang-format off
EM_JS(char*, ReadEntry, (const char* prefix, const char* key), {
  try {
    var stored = window.localStorage.getItem(UTF8ToString(prefix) + UTF8ToString(key));
    if (stored === null) return 0;
    var size = lengthBytesUTF8(stored) + 1;
    var out = _malloc(size);
    stringToUTF8(stored, out, size);
    return out;
  } catch (e) {
    return 0;
  }
});
// clang-format on

// Another tab's writes reach this one by the page's storage event, so this
// tab's view does not go stale while both are open.
// clang-format off
EM_JS(void, ListenToOtherTabs, (const char* prefix), {
  var start = UTF8ToString(prefix);
  var counter = start + "\u0001writes";
  window.addEventListener("storage", function(e) {
    if (e.storageArea !== window.localStorage || e.key === null) return;
    if (e.key === counter) {
      Module["storeWrites"] = Math.max(Module["storeWrites"] || 0, parseInt(e.newValue, 10) || 0);
      return;
    }
    if (!e.key.startsWith(start)) return;
    var copy = function(text) {
      var size = lengthBytesUTF8(text) + 1;
      var out = _malloc(size);
      stringToUTF8(text, out, size);
      return out;
    };
    var key = copy(e.key.substring(start.length));
    var value = e.newValue === null ? 0 : copy(e.newValue);
    _prickle_store_other_tab_wrote(key, value);
    _free(key);
    if (value) _free(value);
  });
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
class BrowserStore final : public engine::KeyValueStore {
public:
  BrowserStore(std::string prefix, engine::Log& log)
      : prefix_(std::move(prefix)), log_(log), values_(engine::MakeMemoryStore()) {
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
    // A number another tab stored since this tab last saw the key (a best
    // of three stars) is not lowered from this tab's older view.
    const std::optional<std::string> stored = ReadStored(key);
    if (stored && HasTag(*stored, kNumberTag) && *stored != SeenForm(key)) {
      const std::optional<int> theirs = NumberOf(*stored);
      if (theirs && *theirs > value) {
        values_->SetInt(key, *theirs);
        return;
      }
    }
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
  // Another tab wrote `key` (none: removed it); a write of this tab still
  // waiting for the storage stays the one to keep.
  void OtherTabWrote(const std::string& key, std::optional<std::string> stored) {
    if (waiting_.count(key) || clearWaits_) return;
    if (stored) {
      values_->DeleteKey(key);
      Restore(key, *stored);
    } else {
      values_->DeleteKey(key);
    }
  }
  void OfferKeptWrites() override {
    if (clearWaits_ || !waiting_.empty()) TryWaitingWrites();
  }

private:
  std::optional<std::string> ReadStored(const std::string& key) {
    char* stored = ReadEntry(prefix_.c_str(), key.c_str());
    if (!stored) return std::nullopt;
    return TakeText(stored);
  }
  // The stored form of a number this tab's view holds, "" for anything else.
  std::string SeenForm(const std::string& key) {
    if (!values_->HasKey(key)) return "";
    const int a = values_->GetInt(key, INT_MIN), b = values_->GetInt(key, INT_MAX);
    return a == b ? kNumberTag + std::to_string(a) : std::string();
  }
  static std::optional<int> NumberOf(const std::string& stored);
  void Load();
  void LoadEntries(const nlohmann::json& entries);
  void Restore(const std::string& key, const std::string& stored);
  void Keep(const std::string& key, std::optional<std::string> stored);
  // Null when kept; otherwise why not.
  std::optional<std::string> Write(const char* key, const char* stored);
  void Refused(const std::string& what, const std::string& reason);

  std::string prefix_;
  engine::Log& log_;
  std::unique_ptr<engine::KeyValueStore> values_;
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
  // The copy that took more writes holds the latest progress: localStorage
  // when the mirror stopped taking them, the mirror when localStorage was
  // full or cleared by the browser. It is read as it is, keys it lacks
  // included (deleted there), and the other copy is brought in line. Copies
  // that count no writes (kept before they were counted) are joined as they
  // were, the mirror's value winning: every write went to it first.
  const long long localWrites = found.value("localWrites", 0LL);
  const long long mirroredWrites = found.value("mirroredWrites", 0LL);
  const bool counted = localWrites != mirroredWrites;
  const nlohmann::json& latest = localWrites > mirroredWrites ? local : mirrored;
  const nlohmann::json& older = localWrites > mirroredWrites ? mirrored : local;
  if (!counted) LoadEntries(older);
  LoadEntries(latest);
  for (const nlohmann::json* copy : {&older, &latest}) {
    for (const auto& [key, stored] : copy->items()) {
      if (!stored.is_string()) continue;
      const bool same =
          local.contains(key) && mirrored.contains(key) && local[key] == mirrored[key];
      if (same) continue;
      if (latest.contains(key) && latest[key].is_string()) {
        waiting_[key] = latest[key].get<std::string>();
      } else if (counted) {
        waiting_[key] = std::nullopt;  // deleted where the latest writes went
      } else {
        waiting_[key] = stored.get<std::string>();
      }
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

std::optional<int> BrowserStore::NumberOf(const std::string& stored) {
  if (!HasTag(stored, kNumberTag)) return std::nullopt;
  const char* digits = stored.c_str() + 2;
  char* end = nullptr;
  const long long number = std::strtoll(digits, &end, 10);
  if (end == digits || *end != '\0') return std::nullopt;
  // A number edited by hand past the range of an int reads as the nearest end.
  return static_cast<int>(number < INT_MIN ? INT_MIN : number > INT_MAX ? INT_MAX : number);
}

void BrowserStore::Restore(const std::string& key, const std::string& stored) {
  if (HasTag(stored, kTextTag)) {
    values_->SetString(key, stored.substr(2));
    return;
  }
  if (const std::optional<int> number = NumberOf(stored)) values_->SetInt(key, *number);
  // Anything else was not written by this store.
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

std::unique_ptr<engine::KeyValueStore> OpenBrowserStore(const std::string& keyPrefix,
                                                        engine::Log& log) {
  auto store = std::make_unique<BrowserStore>(keyPrefix, log);
  static bool listening = false;
  if (!listening) ListenToOtherTabs(keyPrefix.c_str());
  listening = true;
  openStore = store.get();
  return store;
}

}  // namespace services

// The page's timer and its hidden tab try the waiting writes again.
extern "C" EMSCRIPTEN_KEEPALIVE void prickle_store_retry() {
  if (services::openStore) services::openStore->TryWaitingWrites();
}

// The page's storage event: another tab of the game wrote a key.
extern "C" EMSCRIPTEN_KEEPALIVE void prickle_store_other_tab_wrote(const char* key,
                                                                   const char* stored) {
  if (!services::openStore) return;
  services::openStore->OtherTabWrote(key,
                                     stored ? std::optional<std::string>(stored) : std::nullopt);
}

#endif  // __EMSCRIPTEN__
