/*
 * Registers the test types before gtest runs tests that build engines.
 */
#include <gtest/gtest.h>

#include "tests/board/board_fixture.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  boardtest::RegisterTestTypes();
  return RUN_ALL_TESTS();
}
