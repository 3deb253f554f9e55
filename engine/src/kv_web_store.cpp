// The player's store in a browser: the page's localStorage, which outlives a
// reload and a closed tab. Only the browser build compiles this.
#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <climits>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/key_value_store.h"
#include "engine/log.h"

namespace engine {
namespace {

// Every entry under `prefix` as a JSON object of stored texts, or the reason
// the storage cannot be read, after a "!". The caller frees the text.
// clang-format off
EM_JS(char*, ReadAllEntries, (const char* prefix), {
  var start = UTF8ToString(prefix);
  var text;
  try {
    var storage = window.localStorage;
    if (!storage) throw new Error("this browser has no localStorage");
    var all = {};
    for (var i = 0; i < storage.length; i++) {
      var key = storage.key(i);
      if (key !== null && key.startsWith(start))
        all[key.substring(start.length)] = storage.getItem(key);
    }
    text = JSON.stringify(all);
  } catch (e) {
    text = "!" + (e && e.name ? e.name + ": " + e.message : String(e));
  }
  var size = lengthBytesUTF8(text) + 1;
  var out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});
// clang-format on

// Keeps one entry (a null value removes it, a null key removes every entry
// under `prefix`). Null when kept; otherwise the reason, which the caller frees.
// clang-format off
EM_JS(char*, WriteEntry, (const char* prefix, const char* key, const char* value), {
  var start = UTF8ToString(prefix);
  try {
    var storage = window.localStorage;
    if (key === 0) {
      var ours = [];
      for (var i = 0; i < storage.length; i++) {
        var k = storage.key(i);
        if (k !== null && k.startsWith(start)) ours.push(k);
      }
      ours.forEach(function(k) { storage.removeItem(k); });
    } else if (value === 0) {
      storage.removeItem(start + UTF8ToString(key));
    } else {
      storage.setItem(start + UTF8ToString(key), UTF8ToString(value));
    }
    return 0;
  } catch (e) {
    var text = e && e.name ? e.name + ": " + e.message : String(e);
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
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
// writes through to the storage at once. When the storage cannot be used the
// copy alone carries the game through the visit.
class BrowserStore final : public KeyValueStore {
public:
  BrowserStore(std::string prefix, Log& log)
      : prefix_(std::move(prefix)), log_(log), values_(MakeMemoryStore()) {
    Load();
  }

  std::string GetString(const std::string& key) override { return values_->GetString(key); }
  int GetInt(const std::string& key, int defaultValue) override {
    return values_->GetInt(key, defaultValue);
  }
  bool HasKey(const std::string& key) override { return values_->HasKey(key); }
  std::vector<std::string> Keys() override { return values_->Keys(); }

  void SetString(const std::string& key, const std::string& value) override {
    values_->SetString(key, value);
    Keep(key.c_str(), (kTextTag + value).c_str());
  }
  void SetInt(const std::string& key, int value) override {
    values_->SetInt(key, value);
    Keep(key.c_str(), (kNumberTag + std::to_string(value)).c_str());
  }
  void DeleteKey(const std::string& key) override {
    values_->DeleteKey(key);
    Keep(key.c_str(), nullptr);
  }
  void DeleteAll() override {
    values_->DeleteAll();
    Keep(nullptr, nullptr);
  }

private:
  void Load();
  void Restore(const std::string& key, const std::string& stored);
  void Keep(const char* key, const char* stored);

  std::string prefix_;
  Log& log_;
  std::unique_ptr<KeyValueStore> values_;
  bool usable_ = true;
  bool writeFailureReported_ = false;
};

void BrowserStore::Load() {
  const std::string all = TakeText(ReadAllEntries(prefix_.c_str()));
  if (!all.empty() && all[0] == '!') {
    usable_ = false;
    log_.Write("Browser storage is unavailable (" + all.substr(1) +
               "); progress is kept only until the page is closed");
    return;
  }
  const nlohmann::json entries = nlohmann::json::parse(all, nullptr, false);
  if (!entries.is_object()) return;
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

void BrowserStore::Keep(const char* key, const char* stored) {
  if (!usable_) return;
  const std::string problem = TakeText(WriteEntry(prefix_.c_str(), key, stored));
  if (problem.empty() || writeFailureReported_) return;
  // Said once: a full storage would otherwise fill the log at every move.
  // Later writes still try, in case the player makes room.
  writeFailureReported_ = true;
  log_.Write("Browser storage cannot keep " +
             (key ? "key '" + std::string(key) + "'" : std::string("the cleared keys")) + " (" +
             problem + "); changes are kept only until the page is closed");
}

}  // namespace

std::unique_ptr<KeyValueStore> OpenBrowserStore(const std::string& keyPrefix, Log& log) {
  return std::make_unique<BrowserStore>(keyPrefix, log);
}

}  // namespace engine

#endif  // __EMSCRIPTEN__
