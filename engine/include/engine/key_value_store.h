#pragma once

// The player's store: texts and integers by key, what keeps writes from the
// device's storage, and a store kept in memory (the device's are in
// platform/services).

#include <memory>
#include <string>
#include <vector>

namespace engine {

// What keeps the player's progress from reaching the device's storage.
enum class StoreProblem { None, Locked, DiskFull, ReadOnly, Unreachable };

// The device's persistent store of texts and integers. A key holds either a
// text or an integer; reading it as the other kind gives the default.
class KeyValueStore {
public:
  virtual ~KeyValueStore() = default;

  // Absent (or integer-valued) key reads as "".
  virtual std::string GetString(const std::string& key) = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  // Absent (or text-valued) key reads as defaultValue.
  virtual int GetInt(const std::string& key, int defaultValue = 0) = 0;
  virtual void SetInt(const std::string& key, int value) = 0;
  virtual bool HasKey(const std::string& key) = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void DeleteAll() = 0;
  // Every key held, in sorted order (for tools that show the saved state).
  virtual std::vector<std::string> Keys() = 0;

  // None while every write so far is stored; otherwise why the store keeps
  // the session's writes in memory for now (and tries the storage again).
  virtual StoreProblem Problem() const { return StoreProblem::None; }
  // Offers the writes kept in memory to the storage again, without waiting
  // for it; nothing when none are kept. The engine calls it every few
  // seconds, the window when it is hidden (the system may end the game
  // soon after).
  virtual void OfferKeptWrites() {}

  // True once for each problem the player has not been told of: a notice
  // asks it every frame and shows the problem it is given. A problem that
  // clears and comes back is told again.
  bool TakeNotice(StoreProblem* problem) {
    const StoreProblem now = Problem();
    if (now == told_) return false;
    told_ = now;
    if (now == StoreProblem::None) return false;
    *problem = now;
    return true;
  }

private:
  StoreProblem told_ = StoreProblem::None;
};

// Kept in memory only: tests, the simulator, and the fallback when no store
// can be opened on disk. The stores on a device are the platform's
// (platform/services/stores.h).
std::unique_ptr<KeyValueStore> MakeMemoryStore();

}  // namespace engine
