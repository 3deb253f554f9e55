#include "engine/registry.h"

namespace Match3 {

// Registers this subsystem's behaviour types, enums and records by the names
// scene files use.
void RegisterStoryTypes(engine::Registry& registry) { (void)registry; }

}  // namespace Match3
