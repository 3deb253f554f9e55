/*
 * Logs a line, then deactivates the object it sits on.
 */
#include "story/off_scrypt.h"

namespace Match3 {

void OffScrypt::off() {
  LogLine("isActiveFalse");
  Object().SetActive(false);
}

}  // namespace Match3
