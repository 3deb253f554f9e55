#include "game/register_game_types.h"
#include "tests/support/test_main.h"

// Suites over game scenes know every type the scene files can name.
static const testsupport::SuiteSetUp kGameTypes([] { game::RegisterGameTypes(); },
                                                testsupport::kGameTypesRank);
