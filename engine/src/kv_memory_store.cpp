/*
 * Keeps string and integer values in memory under string keys, so they last only as long as the
 * store itself. A key holds one value of one kind; a getter of the other kind treats it as absent,
 * though HasKey and Keys still report it.
 */
#include <map>
#include <variant>

#include "engine/key_value_store.h"

namespace engine {
namespace {

class MemoryStore final : public KeyValueStore {
public:
  std::string GetString(const std::string& key) override {
    auto found = values_.find(key);
    if (found == values_.end()) return "";
    const auto* text = std::get_if<std::string>(&found->second);
    return text ? *text : std::string();
  }

  void SetString(const std::string& key, const std::string& value) override {
    // Replaces whatever the key held, even an integer: after SetInt("a", 3) and SetString("a",
    // "x"), GetInt("a", 7) gives 7.
    values_[key] = value;
  }

  int GetInt(const std::string& key, int defaultValue) override {
    auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    const auto* number = std::get_if<int>(&found->second);
    return number ? *number : defaultValue;
  }

  void SetInt(const std::string& key, int value) override { values_[key] = value; }
  bool HasKey(const std::string& key) override { return values_.count(key) != 0; }
  void DeleteKey(const std::string& key) override { values_.erase(key); }
  void DeleteAll() override { values_.clear(); }
  std::vector<std::string> Keys() override {
    std::vector<std::string> keys;
    // The map iterates in key order, so the list comes out sorted.
    for (const auto& entry : values_) keys.push_back(entry.first);
    return keys;
  }

private:
  std::map<std::string, std::variant<std::string, int>> values_;
};

}  // namespace

std::unique_ptr<KeyValueStore> MakeMemoryStore() { return std::make_unique<MemoryStore>(); }

}  // namespace engine
