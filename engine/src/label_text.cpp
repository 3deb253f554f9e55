/*
 * Each change raises the label's own counter and a total for the calling thread.
 */
#include "engine/label_text.h"

namespace engine {

namespace {
thread_local std::uint64_t labelTextChanges = 0;
}  // namespace

std::uint64_t LabelTextChangesOnThisThread() { return labelTextChanges; }

void LabelText::Changed() {
  ++changes_;
  ++labelTextChanges;
}

}  // namespace engine
