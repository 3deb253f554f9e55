/*
 * Registers the game's types before gtest runs any test.
 */
#include <gtest/gtest.h>

#include "game/register_game_types.h"

int main(int argc, char** argv) {
  game::RegisterGameTypes();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
