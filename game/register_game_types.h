#pragma once

namespace engine {
class Registry;
}

namespace game {
// Registers the engine's and the game's behaviour types, once, before any
// engine is made (and before threads start).
void RegisterGameTypes();
}  // namespace game
