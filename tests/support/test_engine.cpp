/*
 * Gives test suites a base engine configuration built on a compile-time content path.
 */
#include "tests/support/test_engine.h"

namespace testsupport {

std::string GameContentDir() { return PRICKLE_CONTENT_DIR; }

engine::EngineConfig TestEngineConfig(const std::string& suiteContentDir) {
  engine::EngineConfig config;
  config.contentDir = suiteContentDir;
  // A suite using the game's folder doesn't list it twice.
  if (suiteContentDir != GameContentDir()) config.extraContentDirs = {GameContentDir()};
  config.echoLog = false;
  return config;
}

}  // namespace testsupport
