#include "platform/services/stores.h"

namespace services {

std::unique_ptr<engine::KeyValueStore> OpenPlayerStore(engine::Log& log) {
#ifdef __EMSCRIPTEN__
  // One site may serve other pages too: the game's keys keep to their own names.
  return OpenBrowserStore("prickle/", log);
#else
  return OpenSqliteStore(DefaultStorePath(), log);
#endif
}

}  // namespace services
