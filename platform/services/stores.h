#pragma once

#include <memory>
#include <string>

#include "engine/key_value_store.h"

namespace engine {
class Log;
}  // namespace engine

// The device's stores of the player's progress, under the engine's
// KeyValueStore.
namespace services {

// SQLite file store. Every write is committed at once. An unreadable or
// corrupt file is set aside (renamed with a ".corrupt-<n>" suffix) with a
// diagnostic line on `log`, and a fresh store is started. Never throws and
// never drops a write: while the file cannot take writes (another program
// holds it, the disk is full, it or its folder is read-only) the store goes
// on in memory with everything read from the file plus the session's
// writes, tells it by Problem(), and hands the file every change kept at the
// next write, at OfferKeptWrites() and when it closes. A kept change is
// reconciled with what another copy wrote meanwhile: best stars keep the
// larger, an open level stays open, and a "delete all" kept here deletes
// only what this copy saw.
std::unique_ptr<engine::KeyValueStore> OpenSqliteStore(const std::string& filePath,
                                                       engine::Log& log);

// The browser's persistent storage (localStorage), in the browser build only.
// Keys are kept as `keyPrefix` + key, so other pages of the same site keep
// theirs. Every write goes to the storage at once. Storage that is switched
// off, or full, is reported once on `log`; the game goes on with the values
// kept in memory until the page closes.
std::unique_ptr<engine::KeyValueStore> OpenBrowserStore(const std::string& keyPrefix,
                                                        engine::Log& log);

// The player's store on this device: the SQLite file at DefaultStorePath(),
// or the browser's storage in the browser build.
std::unique_ptr<engine::KeyValueStore> OpenPlayerStore(engine::Log& log);

// Where the player's store lives: $PRICKLE_DATA_DIR if set, otherwise
// $XDG_DATA_HOME/prickle, otherwise ~/.local/share/prickle. The folder is
// created when missing. Returns the full path of the store file.
std::string DefaultStorePath();

}  // namespace services
